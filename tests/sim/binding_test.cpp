/*
 * Checks that the plugin DLL does not import the device library, and when BindDeviceLibrary
 * accepts one. The import check maps the built DLL and reads its table as data. The binding checks
 * need a process with nothing bound yet, so one test starts this program again, picks the disabled
 * test by filter and judges the child by its exit code and output. Inside the child the order of
 * calls matters, as each sets the search folder or binding that the next one meets.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/usb_ctrl.h"
#include "sim_fixture.h"

namespace {

// The DLL names in a module's import table.
std::vector<std::string> ImportedLibraries(const std::string& path) {
    std::vector<std::string> names;
    // Maps the image without loading its imports or calling DllMain. Sections then lie at their
    // virtual addresses, so a table offset can be added straight to base.
    HMODULE image = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (!image) return names;
    const BYTE* base = reinterpret_cast<const BYTE*>(image);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const IMAGE_IMPORT_DESCRIPTOR* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    // A descriptor with a zero Name ends the table. A zero VirtualAddress means no table at all,
    // and entry would then point at the DOS header. The names are copied before FreeLibrary unmaps
    // them.
    for (; imports.VirtualAddress && entry->Name; ++entry) names.push_back(reinterpret_cast<const char*>(base + entry->Name));
    FreeLibrary(image);
    return names;
}

// Runs this test program again with args; its exit code and what it printed.
DWORD RunSelf(const std::string& args, std::string& output) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = "\"" + std::string(exe) + "\" " + args;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    // 99 means no pipe and 98 a child that did not start; the caller fails on both, as it expects
    // 0.
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return 99;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = writeEnd;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);  // no usbctrl.dll in the current folder either
    PROCESS_INFORMATION process;
    BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, temp, &startup, &process);
    // The parent's copy has to go before the read loop: while it is open, ReadFile would not see
    // the pipe end when the child exits.
    CloseHandle(writeEnd);
    DWORD code = 98;
    if (started) {
        char buffer[4096];
        DWORD got;
        while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) output.append(buffer, got);
        // The wait comes after the reading, since a child blocked on a full pipe would never exit.
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);
    return code;
}

}  // namespace

TEST(DeviceLibraryBinding, PluginDoesNotImportTheLibrary) {
    std::vector<std::string> names = ImportedLibraries(BuildFolder() + "\\plugin\\mpio.dll");
    ASSERT_FALSE(names.empty()) << "build/plugin/mpio.dll could not be read";
    for (const std::string& name : names) EXPECT_NE(lstrcmpiA(name.c_str(), DeviceLibraryFile), 0);
}

// A bound library stays bound for the process, so this runs in a fresh one.
TEST(DeviceLibraryBinding, BindsOnlyAReachableCompleteLibrary) {
    std::string output;
    DWORD code = RunSelf("--gtest_filter=UnboundProcess.* --gtest_also_run_disabled_tests", output);
    EXPECT_EQ(code, 0u) << output;
    // A filter that matches no test can also exit with 0, so the count of passed tests is checked
    // too.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

TEST(UnboundProcess, DISABLED_BindsOnlyAReachableCompleteLibrary) {
    EXPECT_FALSE(BindDeviceLibrary()) << "no usbctrl.dll is reachable";
    SetDllDirectoryA((BuildFolder() + "\\sim\\partial").c_str());
    EXPECT_FALSE(BindDeviceLibrary()) << "a library with one ordinal";
    EXPECT_EQ(GetModuleHandleA(DeviceLibraryFile), nullptr) << "the refused library is unloaded again";
    SetDllDirectoryA((BuildFolder() + "\\sim").c_str());
    EXPECT_TRUE(BindDeviceLibrary()) << "a later call tries again";
    // The search folder now offers just the partial library, so success must come from the binding
    // already held.
    SetDllDirectoryA((BuildFolder() + "\\sim\\partial").c_str());
    EXPECT_TRUE(BindDeviceLibrary()) << "once bound it stays bound";
    UsbCtrl* device = UsbCtrl::Create();
    ASSERT_NE(device, nullptr);
    UsbCtrl::Destroy(device);
}
