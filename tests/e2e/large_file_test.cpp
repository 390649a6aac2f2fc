// The player keeps sizes in 32 bits: a local file of 4 GB or more is
// refused before anything is stored, and the sizes of a put add up in 64
// bits. The files are sparse: wine sets their size on the Unix side without
// writing, so they cost no disk space.
#include <gtest/gtest.h>

#include <windows.h>
#include <winioctl.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

const unsigned long long BIG = (4ULL << 30) + (5ULL << 20);

class LargeFile : public PlayerTest {
protected:
    std::string Sparse(const std::string& name, unsigned long long size) {
        std::string path = Write(name, "");
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
        DWORD returned = 0;
        DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(size);
        EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file)) << path;
        CloseHandle(file);
        return path;
    }

    unsigned long long LocalSize(const std::string& path) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
        return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
};

// The file is named with its size, alone or inside a folder; the rest of
// the put goes on, and the file and its folder stay where they are.
TEST_F(LargeFile, AFileOfFourGigabytesOrMoreIsRefusedBeforeAnythingIsStored) {
    struct Case {
        const char* items;
        const char* big;    // below "in"
        const char* small;
        const char* kept;
    } cases[] = {{"big.mp3 small.mp3", "big.mp3", "small.mp3", "\"big.mp3\""},
                 {"Album", "Album\\big.mp3", "Album\\small.mp3", "\"Album\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        player.memories[0].files.clear();
        std::string big = Sparse(std::string("in\\") + c.big, BIG);
        ASSERT_EQ(LocalSize(big), BIG);
        Write(std::string("in\\") + c.small, std::string(1000, 's'));
        HostRun run = Play(std::string("open disks\notherdir in\nanswer button 0\nput in ") + c.items + " move\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        std::vector<std::string> boxes = FailureBoxes(run);
        ASSERT_EQ(boxes.size(), 1u) << run.transcript;
        EXPECT_NE(boxes[0].find(Quoted(Msg(MFileTooLarge)) + " | " + Quoted(big) + " | " +
                                Quoted(MsgWith(MFileSizeBytes, "4300210176")) + " | [&Ok]"),
                  std::string::npos)
            << boxes[0];
        EXPECT_FALSE(run.Has(Quoted(Msg(MNoSpaceTitle)))) << run.transcript;
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
        EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
        EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: " + std::string(c.kept) + "\n")) << run.transcript;
        EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{"small.mp3"});
        EXPECT_EQ(LocalSize(big), BIG);
        EXPECT_FALSE(LocalExists(std::string("in\\") + c.small));
    }
}

// Two files of 2.5 GB need more than the 3.5 GB free in both memories,
// which a sum in 32 bits (1 GB) would not show. They are held open, so that
// nothing can be read past the warning.
TEST_F(LargeFile, TheFreeSpaceCheckAddsTheSizesInSixtyFourBits) {
    player.memories[0].capacity = 0x7FFFFFFFu;  // the library's sizes are ints
    player.memories[1].capacity = 0x60000000u;
    std::string one = Sparse("in\\one.mp3", 5ULL << 29);
    std::string two = Sparse("in\\two.mp3", 5ULL << 29);
    HANDLE held[2] = {CreateFileA(one.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
                      CreateFileA(two.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    HostRun run = Play("open disks\notherdir in\nanswer button 1\nput in one.mp3 two.mp3\n");
    for (HANDLE handle : held) CloseHandle(handle);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has(Quoted(Msg(MNoSpaceTitle)))) << run.transcript;
    EXPECT_TRUE(FailureBoxes(run).empty()) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(Reload().memories[0].files.empty());
}

}  // namespace
