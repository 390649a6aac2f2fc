/*
 * Checks how FM presets are defaulted, loaded, saved and converted between tuning words and
 * frequencies. The file holds 20 records of 18 bytes, 360 in all, each a 16-byte name followed by
 * a two-byte tuning word. File tests share a fixture whose array already holds the defaults: they
 * write raw bytes, load them and compare the array with what those bytes predict, or save the
 * array and inspect the file. The conversion tests need no file; their values follow frequency =
 * 1070 + 5 * tuning, in steps of 10 kHz.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "tools/fm_presets.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// Files live in a folder of their own below the user's temporary folder.
class FmPresetFile : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // GetTempPathA's result ends with a backslash, so the folder name is appended directly.
        folder = std::string(temp) + "mpio_fm_presets_test";
        // The result is ignored on purpose of reuse: a folder left by an earlier run makes the
        // call fail but serves as well.
        CreateDirectoryA(folder.c_str(), nullptr);
        path = folder + "\\fmconfig.dat";
        // Starting from the defaults lets a test tell records that a load never reached from those
        // it filled or zeroed.
        DefaultFmPresets(presets);
    }
    void TearDown() override {
        // The file has to go first, because RemoveDirectoryA only removes an empty folder.
        DeleteFileA(path.c_str());
        RemoveDirectoryA(folder.c_str());
    }

    void WriteFileBytes(const Bytes& bytes) {
        FILE* file = fopen(path.c_str(), "wb");
        ASSERT_TRUE(file);
        if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
    // A file that cannot be opened gives the same empty result as an empty file, so callers check
    // the size or the contents.
    Bytes ReadFileBytes() {
        Bytes bytes;
        FILE* file = fopen(path.c_str(), "rb");
        if (!file) return bytes;
        // An int rather than a char, so that a 0xFF byte stays distinct from EOF.
        int c;
        while ((c = fgetc(file)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
        fclose(file);
        return bytes;
    }
    const unsigned char* Record(int i) const { return reinterpret_cast<const unsigned char*>(&presets[i]); }

    std::string folder;
    std::string path;
    FmPreset presets[FM_PRESET_COUNT];
};

// A record of the file: name padded with zeros, then the tuning bytes.
Bytes FileRecord(const char* name, unsigned char high, unsigned char low) {
    Bytes record(FM_PRESET_SIZE, 0);
    // strnlen stops at the field's width, so a 16-character name fills it with no closing zero,
    // while "ABC" leaves 13 zeros from the initial fill.
    memcpy(record.data(), name, strnlen(name, FM_NAME_SIZE));
    record[16] = high;
    record[17] = low;
    return record;
}

// Distinct non-zero bytes, so that every byte's origin shows.
Bytes Pattern(size_t size) {
    Bytes bytes(size);
    // Values run from 1 to 251 and then repeat. As 251 is no multiple of the 18-byte record, a
    // repeat does not line up with a record: record 0 starts with 1, record 14 (byte 252) with 2.
    // Zero never occurs, so it can only mean padding.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i % 251 + 1);
    return bytes;
}

Bytes DefaultRecord(int i) {
    // Builds its own array, so the expectation does not depend on what a load did to the fixture's
    // presets.
    FmPreset defaults[FM_PRESET_COUNT];
    DefaultFmPresets(defaults);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&defaults[i]);
    return Bytes(p, p + FM_PRESET_SIZE);
}

TEST(FmPresetDefaults, AreChannelsOneToTwentyAt8750) {
    FmPreset presets[FM_PRESET_COUNT];
    // The 0xCC fill exposes bytes that DefaultFmPresets fails to write, such as the six zeros that
    // must follow the ten characters of "Channel 01".
    memset(presets, 0xCC, sizeof presets);
    DefaultFmPresets(presets);
    for (int i = 0; i < FM_PRESET_COUNT; ++i) {
        char name[FM_NAME_SIZE + 1];
        snprintf(name, sizeof name, "Channel %02d", i + 1);
        SCOPED_TRACE(name);
        EXPECT_EQ(FileRecord(name, 0x06, 0x00), Bytes(reinterpret_cast<unsigned char*>(&presets[i]),
                                                      reinterpret_cast<unsigned char*>(&presets[i + 1])));
        EXPECT_EQ(TuningToFrequency(presets[i].Tuning()), 8750u);
    }
}

// Where each record of the array comes from after a load of a file of the
// given size: F whole from the file, P the file's last bytes then zeros,
// Z all zero (where reading stopped), D still the default.
struct LoadCase {
    const char* what;
    size_t fileSize;
    // One letter for each of the 20 presets, in array order.
    const char* records;
};

class FmPresetLoad : public FmPresetFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(FmPresetLoad, FillsRecordsFromTheFile) {
    const LoadCase& c = GetParam();
    Bytes file = Pattern(c.fileSize);
    WriteFileBytes(file);
    // A load succeeds whenever the file opens, even at 0 bytes, where the first record is still
    // zeroed.
    ASSERT_TRUE(LoadFmPresets(path.c_str(), presets));
    for (int i = 0; i < FM_PRESET_COUNT; ++i) {
        SCOPED_TRACE("preset " + std::to_string(i + 1));
        Bytes expected(FM_PRESET_SIZE, 0);
        size_t start = static_cast<size_t>(i) * FM_PRESET_SIZE;
        // 'Z' has no case of its own because expected starts as zeros. For 100 bytes, records 0 to
        // 4 use 90, record 5 gets the last 10 and 8 zeros, record 6 is all zero, and the rest keep
        // their defaults.
        switch (c.records[i]) {
        case 'F':
        case 'P':
            for (size_t b = 0; b < FM_PRESET_SIZE && start + b < file.size(); ++b) expected[b] = file[start + b];
            break;
        case 'D': expected = DefaultRecord(i); break;
        }
        EXPECT_EQ(expected, Bytes(Record(i), Record(i) + FM_PRESET_SIZE));
    }
}

// The sizes sit on and around record borders: 342 is exactly 19 records, so the last is zeroed,
// while 359 leaves the last one a single byte short.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FmPresetLoad,
    ::testing::Values(LoadCase{"full", 360, "FFFFFFFFFFFFFFFFFFFF"},
                      LoadCase{"empty", 0, "ZDDDDDDDDDDDDDDDDDDD"},
                      LoadCase{"one_byte", 1, "PZDDDDDDDDDDDDDDDDDD"},
                      LoadCase{"one_record", 18, "FZDDDDDDDDDDDDDDDDDD"},
                      LoadCase{"hundred_bytes", 100, "FFFFFPZDDDDDDDDDDDDD"},
                      LoadCase{"nineteen_records", 342, "FFFFFFFFFFFFFFFFFFFZ"},
                      LoadCase{"one_byte_short", 359, "FFFFFFFFFFFFFFFFFFFP"},
                      LoadCase{"long", 500, "FFFFFFFFFFFFFFFFFFFF"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.what); });

TEST_F(FmPresetFile, FullFileOfAbcLoadsAsTwentyAbcAt8750) {
    Bytes file;
    for (int i = 0; i < FM_PRESET_COUNT; ++i) {
        Bytes record = FileRecord("ABC", 0x06, 0x00);
        file.insert(file.end(), record.begin(), record.end());
    }
    WriteFileBytes(file);
    LoadFmPresets(path.c_str(), presets);
    for (const FmPreset& preset : presets) {
        // Comparing as a C string works here only because the short name is padded with zeros
        // inside its field.
        EXPECT_STREQ(preset.name, "ABC");
        EXPECT_EQ(TuningToFrequency(preset.Tuning()), 8750u);
    }
}

TEST_F(FmPresetFile, SixteenCharacterNameFillsTheFieldWithoutTheTuningBytes) {
    WriteFileBytes(FileRecord("ABCDEFGHIJKLMNOP", 0x07, 0x9A));
    LoadFmPresets(path.c_str(), presets);
    // The length is given explicitly, since a full name has no terminator and the tuning byte 0x07
    // comes right after it.
    EXPECT_EQ(std::string(presets[0].name, FM_NAME_SIZE), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(strnlen(presets[0].name, FM_NAME_SIZE), 16u);
    EXPECT_EQ(presets[0].Tuning(), 1946);
}

// SetUp creates the folder but no file, so the load has nothing to open.
TEST_F(FmPresetFile, MissingFileLeavesThePresetsAlone) {
    FmPreset before[FM_PRESET_COUNT];
    memcpy(before, presets, sizeof presets);
    EXPECT_FALSE(LoadFmPresets(path.c_str(), presets));
    EXPECT_EQ(0, memcmp(before, presets, sizeof presets));
}

// The tuning word is big-endian; a load accepts any word.
struct TuningCase {
    unsigned char high, low;
    unsigned short tuning;
    unsigned frequency;
};

class FmTuningBytes : public FmPresetFile, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(FmTuningBytes, ReadAsBigEndianWord) {
    const TuningCase& c = GetParam();
    WriteFileBytes(FileRecord("X", c.high, c.low));
    LoadFmPresets(path.c_str(), presets);
    EXPECT_EQ(presets[0].Tuning(), c.tuning);
    EXPECT_EQ(TuningToFrequency(presets[0].Tuning()), c.frequency);
    // Checks the opposite direction too: 1946 must split into 0x07 and 0x9A, since 7 * 256 + 154 =
    // 1946.
    FmPreset set = {};
    set.SetTuning(c.tuning);
    EXPECT_EQ(set.tuningHigh, c.high);
    EXPECT_EQ(set.tuningLow, c.low);
}

INSTANTIATE_TEST_SUITE_P(Words, FmTuningBytes,
                         ::testing::Values(TuningCase{0x06, 0x00, 1536, 8750},    // lowest stored
                                           TuningCase{0x07, 0x9A, 1946, 10800},   // highest stored
                                           TuningCase{0x00, 0x00, 0, 1070},       // 10.70 MHz
                                           TuningCase{0x07, 0x9B, 1947, 10805},   // beyond the band
                                           TuningCase{0x00, 0x01, 1, 1075},       // low byte second
                                           TuningCase{0xFF, 0xFF, 65535, 328745}));

struct FrequencyCase {
    unsigned frequency;
    unsigned short tuning;
    // What the stored word converts back to; it differs from frequency when the input was clamped
    // or lay between two steps.
    unsigned readBack;
};

class FmFrequencyToTuning : public ::testing::TestWithParam<FrequencyCase> {};

// Input below 8750 or above 10800 goes to the nearest end of the band, and the rest rounds down to
// a step of 5: 9999 gives (9999 - 1070) / 5 = 1785, which reads back as 9995.
TEST_P(FmFrequencyToTuning, ClampsAndFallsToTheLowerStep) {
    const FrequencyCase& c = GetParam();
    EXPECT_EQ(FrequencyToTuning(c.frequency), c.tuning);
    EXPECT_EQ(TuningToFrequency(FrequencyToTuning(c.frequency)), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(Values, FmFrequencyToTuning,
                         ::testing::Values(FrequencyCase{8750, 1536, 8750}, FrequencyCase{8749, 1536, 8750},
                                           FrequencyCase{0, 1536, 8750}, FrequencyCase{8752, 1536, 8750},
                                           FrequencyCase{10800, 1946, 10800}, FrequencyCase{10799, 1945, 10795},
                                           FrequencyCase{12000, 1946, 10800}, FrequencyCase{9999, 1785, 9995},
                                           FrequencyCase{10002, 1786, 10000},
                                           FrequencyCase{0xFFFFFFFFu, 1946, 10800}));

// Walks all 411 words of the band, where rounding down must lose nothing; the ASSERT stops at the
// first mismatch.
TEST(FmTuning, EveryStoredWordSurvivesTheRoundTrip) {
    for (unsigned tuning = 1536; tuning <= 1946; ++tuning)
        ASSERT_EQ(FrequencyToTuning(TuningToFrequency(static_cast<unsigned short>(tuning))), tuning);
}

TEST_F(FmPresetFile, SaveWritesTheTwentyRecordsAsTheyAre) {
    // A different word in each record makes a swapped or repeated record show up in the
    // comparison.
    for (int i = 0; i < FM_PRESET_COUNT; ++i) presets[i].SetTuning(static_cast<unsigned short>(1536 + i));
    // Copies 16 characters without the literal's closing zero, so saving must treat the name as
    // raw bytes, not as a string.
    memcpy(presets[3].name, "ABCDEFGHIJKLMNOP", FM_NAME_SIZE);
    ASSERT_TRUE(SaveFmPresets(path.c_str(), presets));
    Bytes file = ReadFileBytes();
    ASSERT_EQ(file.size(), 360u);
    EXPECT_EQ(0, memcmp(file.data(), presets, 360));
}

// The load takes the first 360 bytes unchanged, so the saved file must equal them, with the 140
// bytes beyond cut off rather than left behind.
TEST_F(FmPresetFile, SaveOfALongFileKeepsOnlyThreeHundredSixtyBytes) {
    Bytes longFile = Pattern(500);
    WriteFileBytes(longFile);
    LoadFmPresets(path.c_str(), presets);
    ASSERT_TRUE(SaveFmPresets(path.c_str(), presets));
    EXPECT_EQ(ReadFileBytes(), Bytes(longFile.begin(), longFile.begin() + 360));
}

// Saving writes the whole array, including the records that the 100-byte file did not reach, so
// the file grows to full size.
TEST_F(FmPresetFile, SaveOfAShortFileWritesThreeHundredSixtyBytes) {
    WriteFileBytes(Pattern(100));
    LoadFmPresets(path.c_str(), presets);
    ASSERT_TRUE(SaveFmPresets(path.c_str(), presets));
    EXPECT_EQ(ReadFileBytes().size(), 360u);
}

TEST_F(FmPresetFile, SaveThatCannotCreateTheFileReportsIt) {
    // The "missing" subfolder is never created, so the file cannot be opened for writing, and the
    // attribute check confirms that nothing appeared there.
    std::string nowhere = folder + "\\missing\\fmconfig.dat";
    EXPECT_FALSE(SaveFmPresets(nowhere.c_str(), presets));
    EXPECT_EQ(GetFileAttributesA(nowhere.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
