// Prints the version record of a module the way Windows reads it, one
// "Name=value" line each, for the package check to compare.
#include <windows.h>

#include <stdio.h>

#include <vector>

namespace {

const char* const kStringNames[] = {"FileDescription", "FileVersion",    "InternalName",
                                    "OriginalFilename", "ProductName", "ProductVersion"};

// Each half packs two 16-bit numbers, the high word first: 0x00010002 and 0x00000003 print as
// 1.2.0.3.
void PrintFixedVersion(const char* name, DWORD high, DWORD low) {
    printf("%s=%u.%u.%u.%u\n", name, static_cast<unsigned>(HIWORD(high)), static_cast<unsigned>(LOWORD(high)),
           static_cast<unsigned>(HIWORD(low)), static_cast<unsigned>(LOWORD(low)));
}

}  // namespace

// Exits with 2 for wrong usage and 1 when the record or its translation cannot be read. A single
// missing string does not change the 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: version_info <module>\n");
        return 2;
    }
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
    if (size == 0) {
        fprintf(stderr, "%s has no version record\n", argv[1]);
        return 1;
    }
    // VerQueryValueA returns pointers into this buffer, so it has to outlive fixed, translation
    // and value.
    std::vector<char> record(size);
    if (!GetFileVersionInfoA(argv[1], 0, size, record.data())) {
        fprintf(stderr, "cannot read the version record of %s\n", argv[1]);
        return 1;
    }

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(record.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        PrintFixedVersion("FixedFileVersion", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        PrintFixedVersion("FixedProductVersion", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        printf("FixedFileType=%lu\n", fixed->dwFileType);
    }

    // The strings stand in the block of the first translation listed.
    WORD* translation = nullptr;
    // The list holds pairs of language and code page, so at least one pair, 4 bytes, has to be
    // there before both words are read.
    if (!VerQueryValueA(record.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) ||
        length < 2 * sizeof(WORD)) {
        fprintf(stderr, "%s lists no translation\n", argv[1]);
        return 1;
    }
    printf("Translation=%04x%04x\n", translation[0], translation[1]);
    for (const char* name : kStringNames) {
        char path[128];
        // The block name is eight hex digits with leading zeros: 0x0409 and 0x04b0 give 040904b0.
        // Without the padding the lookup would miss it.
        snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
        char* value = nullptr;
        // A string that is absent prints no line at all, which keeps it apart from an empty one.
        if (VerQueryValueA(record.data(), path, reinterpret_cast<void**>(&value), &length) && value)
            printf("%s=%s\n", name, value);
    }
    return 0;
}
