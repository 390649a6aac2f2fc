/*
 * Checks the messages that carry device commands to another process and its replies back. Requests
 * go through EncodeRequest and replies through ReplyWriter into a FrameBuffer; Split takes that
 * apart into header and body, and the decoders read it again. The good frame is then damaged in
 * one place at a time, by a cut, an extra byte or a changed field, and the decoder has to refuse
 * it. RequestCases lists the request kinds with the fields each carries, and serves both
 * directions.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "channel/channel_messages.h"

namespace {

// Header and body are kept apart and owned, so a test can copy a good frame and change one part
// without touching the other.
struct Frame {
    FrameHeader header;
    std::vector<BYTE> body;
};

// The body is whatever follows the header, and its size must equal the header's Length, since the
// decoders are told the size by that field alone.
Frame Split(const FrameBuffer& buffer) {
    Frame frame = {};
    EXPECT_GE(buffer.Length(), sizeof(FrameHeader));
    memcpy(&frame.header, buffer.Data(), sizeof frame.header);
    frame.body.assign(buffer.Data() + sizeof(FrameHeader), buffer.Data() + buffer.Length());
    EXPECT_EQ(frame.header.Length, frame.body.size()) << "the header tells the body's length";
    return frame;
}

// Sets a place and a window for every kind, also those that do not carry them, so that a field
// which travels by mistake shows up as something other than 0.
ChannelRequest Request(DWORD kind, int memory = 0, DWORD number = 0, const char* text = "") {
    ChannelRequest request = {};
    request.Kind = kind;
    request.Sequence = 77;
    request.Memory = memory;
    request.FileNumber = number;
    request.Place = -3;
    request.Window = 0x00C0FFEE;
    // Cuts the text to the field and always ends it with a zero, so a text without an end has to
    // be made by hand.
    lstrcpynA(request.Text, text, sizeof request.Text);
    return request;
}

// Adds no check of its own; the header's Length tells the decoder how far it may read, so a
// changed body needs WithBody.
bool Decodes(const Frame& frame, ChannelRequest& request) {
    return DecodeRequest(frame.header, frame.body.data(), request);
}

// A frame with another body, its header telling the new length.
Frame WithBody(Frame frame, std::vector<BYTE> body) {
    frame.body = body;
    frame.header.Length = static_cast<DWORD>(body.size());
    return frame;
}

// The flags tell which fields must arrive; the others must read as 0 or empty.
struct RequestCase {
    const char* name;
    ChannelRequest request;
    // What travels: the fields of the kind, no other.
    bool memory, number, place, window, text;
};

// 0xFFFF in the download is the largest file number that is accepted, and the \xC0 in the rename
// is a byte outside ASCII that must arrive unchanged. A new kind needs a line here, and a case in
// Reply if its reply has a body.
std::vector<RequestCase> RequestCases() {
    return {
        {"open", Request(CHANNEL_OPEN), false, false, false, false, false},
        {"create", Request(CHANNEL_CREATE), false, false, false, false, false},
        {"destroy", Request(CHANNEL_DESTROY), false, false, false, false, false},
        {"connect", Request(CHANNEL_CONNECT), false, false, false, false, false},
        {"notify", Request(CHANNEL_NOTIFY), false, false, false, true, false},
        {"sizes", Request(CHANNEL_SIZES), false, false, false, false, false},
        {"list", Request(CHANNEL_LIST), false, false, false, false, false},
        {"walk", Request(CHANNEL_WALK, 1), true, false, false, false, false},
        {"download", Request(CHANNEL_DOWNLOAD, 1, 0xFFFF, "C:\\Music\\"), true, true, false, false, true},
        {"upload", Request(CHANNEL_UPLOAD, 0, 0, "C:\\Music\\a.mp3"), true, false, false, false, true},
        {"erase", Request(CHANNEL_ERASE, 1, 12), true, true, false, false, false},
        {"format", Request(CHANNEL_FORMAT, 1), true, false, false, false, false},
        {"rename", Request(CHANNEL_RENAME, 0, 3, "\xC0 new name.mp3"), true, true, false, false, true},
        {"position", Request(CHANNEL_POSITION, 1, 4, ""), true, true, true, false, false},
        {"abort", Request(CHANNEL_ABORT), false, false, false, false, false},
    };
}

}  // namespace

TEST(ChannelRequests, EveryKindCarriesItsFieldsAndNoOther) {
    for (const RequestCase& test : RequestCases()) {
        SCOPED_TRACE(test.name);
        FrameBuffer buffer;
        ASSERT_TRUE(EncodeRequest(test.request, buffer));
        Frame frame = Split(buffer);
        EXPECT_EQ(frame.header.Kind, test.request.Kind);
        EXPECT_EQ(frame.header.Sequence, 77u);
        ChannelRequest read;
        ASSERT_TRUE(Decodes(frame, read));
        EXPECT_EQ(read.Kind, test.request.Kind);
        EXPECT_EQ(read.Sequence, 77u);
        // The flags choose between the value sent and zero. For "erase", memory 1 and number 12
        // arrive, while the place of -3 must come back as 0.
        EXPECT_EQ(read.Memory, test.memory ? test.request.Memory : 0);
        EXPECT_EQ(read.FileNumber, test.number ? test.request.FileNumber : 0u);
        EXPECT_EQ(read.Place, test.place ? -3 : 0);
        EXPECT_EQ(read.Window, test.window ? 0x00C0FFEEu : 0u);
        EXPECT_STREQ(read.Text, test.text ? test.request.Text : "");

        // Every shorter body must fail, wherever the cut falls. Kinds without fields have an empty
        // body and skip the loop.
        for (size_t cut = 0; cut < frame.body.size(); ++cut) {
            Frame shorter = WithBody(frame, std::vector<BYTE>(frame.body.begin(), frame.body.begin() + cut));
            EXPECT_FALSE(Decodes(shorter, read)) << "cut to " << cut << " bytes";
        }
        // The decoder has to use up the body exactly; bytes left over are refused and not ignored.
        std::vector<BYTE> longer = frame.body;
        longer.push_back(0);
        EXPECT_FALSE(Decodes(WithBody(frame, longer), read)) << "a byte more than the kind has";
    }
}

TEST(ChannelRequests, FieldsBeyondWhatTheLibraryTakesAreRefused) {
    // Encoding refuses these, so a bad request fails at the sender before anything is written.
    // 0x10000 is the first number that 16 bits cannot hold, and the 260-byte path leaves no room
    // in MAX_PATH for the closing zero.
    struct Case {
        const char* why;
        ChannelRequest request;
    } cases[] = {
        {"memory 2", Request(CHANNEL_ERASE, 2, 1)},
        {"memory -1", Request(CHANNEL_WALK, -1)},
        {"a file number beyond 16 bits", Request(CHANNEL_ERASE, 0, 0x10000)},
        {"a path of 260 bytes", Request(CHANNEL_UPLOAD, 0, 0, std::string(260, 'p').c_str())},
        {"kind 0", Request(0)},
        {"a kind past the last", Request(CHANNEL_KIND_END)},
    };
    for (const Case& test : cases) {
        FrameBuffer buffer;
        EXPECT_FALSE(EncodeRequest(test.request, buffer)) << test.why;
    }
    FrameBuffer buffer;
    ChannelRequest unended = Request(CHANNEL_RENAME, 0, 1);
    // Overwrites the closing zero that Request put there, leaving a field with no end to its text.
    memset(unended.Text, 'n', sizeof unended.Text);
    EXPECT_FALSE(EncodeRequest(unended, buffer)) << "a name that fills the whole field, 1036 bytes";
    // The limit depends on the kind: a path may have 259 bytes, a new name on the device 1035, one
    // less than the field.
    EXPECT_TRUE(EncodeRequest(Request(CHANNEL_UPLOAD, 0, 0, std::string(259, 'p').c_str()), buffer)) << "259 fits";
    EXPECT_TRUE(EncodeRequest(Request(CHANNEL_RENAME, 0, 1, std::string(1035, 'n').c_str()), buffer)) << "1035 fits";
}

TEST(ChannelRequests, ReadOnesThatDoNotFitAreRefused) {
    FrameBuffer buffer;
    ASSERT_TRUE(EncodeRequest(Request(CHANNEL_DOWNLOAD, 1, 9, "C:\\x"), buffer));
    // The body here is memory in bytes 0 to 3, the file number in 4 to 7, the text's length in 8
    // and 9, and the text from 10. The changes below count on these places.
    const Frame good = Split(buffer);
    ChannelRequest read;
    ASSERT_TRUE(Decodes(good, read));

    Frame unknown = good;
    for (DWORD kind : {DWORD(0), DWORD(CHANNEL_KIND_END), DWORD(0xFFFFFFFF)}) {
        unknown.header.Kind = kind;
        EXPECT_FALSE(Decodes(unknown, read)) << "kind " << kind;
    }
    Frame memory = good;
    memory.body[0] = 2;
    EXPECT_FALSE(Decodes(memory, read)) << "memory 2";
    Frame number = good;
    // The third byte of the number, low byte first: 9 becomes 0x10009.
    number.body[6] = 1;
    EXPECT_FALSE(Decodes(number, read)) << "a file number beyond 16 bits";
    Frame zero = good;
    // The length still says four bytes, so the text would end early for a reader of C strings
    // while the frame claims more.
    zero.body[10] = 0;
    EXPECT_FALSE(Decodes(zero, read)) << "a zero inside the text";
    // A text length beyond the path's limit, the bytes there to match it.
    std::vector<BYTE> body(good.body.begin(), good.body.begin() + 8);
    // 260 is 0x0104 and goes in as 04 01. As length and bytes agree, the path's limit is the one
    // thing wrong with this frame.
    WORD length = MAX_PATH;
    body.push_back(static_cast<BYTE>(length));
    body.push_back(static_cast<BYTE>(length >> 8));
    body.insert(body.end(), length, 'p');
    EXPECT_FALSE(Decodes(WithBody(good, body), read)) << "a path of 260 bytes";
}

namespace {

// Date and time are fixed values that the list test looks for again; they differ, so a swap of the
// two would show.
DeviceFindRecord Found(const char* name, WORD number, DWORD size) {
    DeviceFindRecord record = {};
    lstrcpynA(record.Name, name, sizeof record.Name);
    record.FileNumber = number;
    record.Size = size;
    record.Date = 0x3021;
    record.Time = 0x6000;
    return record;
}

// A record as the visitor saw it, with the name copied into a string that stays valid after the
// visit.
struct Listed {
    int memory;
    std::string name;
    WORD number, date, time;
    DWORD size;
};

// The callback for VisitRecords; context must be a vector of Listed.
void Collect(int memory, const DeviceFindRecord& record, void* context) {
    static_cast<std::vector<Listed>*>(context)->push_back(
        {memory, record.Name, record.FileNumber, record.Date, record.Time, record.Size});
}

// Four different values, so that no two can be swapped unseen; the largest int and -1 show that
// the full signed range gets through.
const MemorySizes Sizes = {1 << 20, 4096, 0x7FFFFFFF, -1};

// The reply of the device process to request, as it writes it.
Frame Reply(const ChannelRequest& request, int records = 2) {
    FrameBuffer buffer;
    ReplyWriter writer(buffer, request.Kind, request.Sequence);
    switch (request.Kind) {
    case CHANNEL_OPEN:
    case CHANNEL_CREATE:
    case CHANNEL_DOWNLOAD:
    case CHANNEL_UPLOAD:
    case CHANNEL_ERASE:
    case CHANNEL_FORMAT:
    case CHANNEL_RENAME:
        writer.Result(-5);
        break;
    case CHANNEL_CONNECT:
        writer.Result(0);
        writer.Name("MPIO FL100");
        break;
    case CHANNEL_SIZES:
        writer.Sizes(Sizes);
        break;
    case CHANNEL_LIST:
        // The writer is not told how many records will come, although their count stands first in
        // the body. In a list the sizes follow the last record.
        writer.BeginRecords();
        // Records alternate between the memories, so with two of them the first belongs to memory
        // 0 and the second to memory 1.
        for (int i = 0; i < records; ++i) writer.Record(i % 2, Found(i ? "card.mp3" : "\xE9t\xE9.mp3", 65535, 7));
        writer.Sizes(Sizes);
        break;
    case CHANNEL_WALK:
        writer.BeginRecords();
        for (int i = 0; i < records; ++i) writer.Record(request.Memory, Found(std::string(1035, 'x').c_str(), 1, 1));
        break;
    }
    writer.Finish();
    return Split(buffer);
}

bool Decodes(const ChannelRequest& request, const Frame& frame, ChannelReply& reply) {
    return DecodeReply(request, frame.header, frame.body.data(), reply);
}

}  // namespace

TEST(ChannelReplies, EveryKindReadsBackWhatWasWritten) {
    for (const RequestCase& test : RequestCases()) {
        if (test.request.Kind == CHANNEL_ABORT) continue;  // answered by the command's own reply
        SCOPED_TRACE(test.name);
        Frame frame = Reply(test.request);
        ChannelReply reply;
        ASSERT_TRUE(Decodes(test.request, frame, reply));
        std::vector<Listed> listed;
        // Called for every kind, also those whose replies have no records; the check after the
        // switch expects it to visit nothing there.
        VisitRecords(reply, Collect, &listed);
        switch (test.request.Kind) {
        case CHANNEL_CONNECT:
            EXPECT_EQ(reply.Result, 0);
            EXPECT_STREQ(reply.Name, "MPIO FL100");
            break;
        case CHANNEL_SIZES:
        case CHANNEL_LIST:
            EXPECT_EQ(reply.Sizes.InternalSize, Sizes.InternalSize);
            EXPECT_EQ(reply.Sizes.InternalFree, Sizes.InternalFree);
            EXPECT_EQ(reply.Sizes.ExternalSize, Sizes.ExternalSize);
            EXPECT_EQ(reply.Sizes.ExternalFree, Sizes.ExternalFree);
            if (test.request.Kind == CHANNEL_LIST) {
                ASSERT_EQ(listed.size(), 2u);
                EXPECT_EQ(listed[0].memory, 0);
                EXPECT_EQ(listed[0].name, "\xE9t\xE9.mp3");
                EXPECT_EQ(listed[1].memory, 1);
                EXPECT_EQ(listed[1].number, 65535);
                EXPECT_EQ(listed[1].date, 0x3021);
                EXPECT_EQ(listed[1].time, 0x6000);
                EXPECT_EQ(listed[1].size, 7u);
            }
            break;
        case CHANNEL_WALK:
            ASSERT_EQ(listed.size(), 2u);
            EXPECT_EQ(listed[0].name.size(), 1035u) << "the longest name the library keeps";
            EXPECT_EQ(listed[1].memory, 1);
            break;
        case CHANNEL_DESTROY:
        case CHANNEL_NOTIFY:
        case CHANNEL_POSITION:
            EXPECT_TRUE(frame.body.empty());
            break;
        // The kinds that report a plain result; Reply wrote -5 for them, which shows that a
        // negative code keeps its sign.
        default:
            EXPECT_EQ(reply.Result, -5) << "the library's result as it was";
        }
        EXPECT_TRUE(listed.empty() || test.request.Kind == CHANNEL_LIST || test.request.Kind == CHANNEL_WALK);

        // As with requests, no part of a reply may pass for a whole one, which matters most for a
        // list cut between two records.
        for (size_t cut = 0; cut < frame.body.size(); ++cut) {
            Frame shorter = WithBody(frame, std::vector<BYTE>(frame.body.begin(), frame.body.begin() + cut));
            EXPECT_FALSE(Decodes(test.request, shorter, reply)) << "cut to " << cut << " bytes";
        }
        std::vector<BYTE> longer = frame.body;
        longer.push_back(0);
        EXPECT_FALSE(Decodes(test.request, WithBody(frame, longer), reply)) << "a byte more than was asked";
    }
}

TEST(ChannelReplies, OnesThatDoNotAnswerTheRequestOrDoNotFitAreRefused) {
    const ChannelRequest walk = Request(CHANNEL_WALK, 1);
    const Frame good = Reply(walk, 1);
    ChannelReply reply;
    ASSERT_TRUE(Decodes(walk, good, reply));
    // count (4), then memory, number, date, time, size, name length, name
    const size_t memoryAt = 4, nameLengthAt = 4 + 11, nameAt = nameLengthAt + 2;

    Frame kind = good;
    kind.header.Kind = CHANNEL_LIST;
    EXPECT_FALSE(Decodes(walk, kind, reply)) << "the reply of another kind";
    for (DWORD unknown : {DWORD(0), DWORD(CHANNEL_KIND_END), DWORD(0xFFFFFFFF)}) {
        kind.header.Kind = unknown;
        EXPECT_FALSE(Decodes(walk, kind, reply)) << "kind " << unknown;
    }
    Frame sequence = good;
    // Reply copied the request's sequence, 77; with 78 the frame is well formed but belongs to
    // another request.
    sequence.header.Sequence = 78;
    EXPECT_FALSE(Decodes(walk, sequence, reply)) << "the reply to another request";
    Frame otherMemory = good;
    // Memory 0 is valid in itself, but the walk asked for memory 1, so the decoder has to compare
    // the reply with the request.
    otherMemory.body[memoryAt] = 0;
    EXPECT_FALSE(Decodes(walk, otherMemory, reply)) << "a file of the memory not asked";
    Frame noMemory = good;
    noMemory.body[memoryAt] = 2;
    EXPECT_FALSE(Decodes(Request(CHANNEL_LIST), noMemory, reply)) << "memory 2";
    Frame zero = good;
    zero.body[nameAt + 3] = 0;
    EXPECT_FALSE(Decodes(walk, zero, reply)) << "a zero inside a name";
    Frame count = good;
    // The low byte of the count: it now promises two records while the body ends after one.
    count.body[0] = 2;
    EXPECT_FALSE(Decodes(walk, count, reply)) << "a count of more records than came";

    // A name longer than the library's field, its bytes there to match it.
    std::vector<BYTE> body(good.body.begin(), good.body.begin() + nameLengthAt);
    body.push_back(0x0C);  // 1036
    body.push_back(0x04);
    body.insert(body.end(), 1036, 'x');
    EXPECT_FALSE(Decodes(walk, WithBody(good, body), reply)) << "a name of 1036 bytes";

    // More records than a memory can hold are refused before they are read.
    std::vector<BYTE> many = {0x01, 0x00, 0x01, 0x00};  // 65537
    EXPECT_FALSE(Decodes(walk, WithBody(good, many), reply)) << "65537 files in one memory";
    Frame huge = good;
    // The body stays as short as it was, so the length must be refused before any byte is read by
    // it; following it would run past the end of the body.
    huge.header.Length = ReplyLengthMax(CHANNEL_WALK) + 1;
    EXPECT_FALSE(DecodeReply(walk, huge.header, good.body.data(), reply)) << "a length beyond the kind's largest";
}
