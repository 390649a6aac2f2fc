/*
 * Turns requests and replies into frames and reads them back, with one table saying which fields
 * each kind carries. Encoders and decoders take the fields in the same fixed order, so a change to
 * one side's order or to the table must suit the other. Writing starts with a header whose length
 * is filled in at the end; reading goes through a cursor that remembers its first failure. A
 * decoded reply's records stay in the frame's body, where VisitRecords later walks them.
 */
#include "channel/channel_messages.h"

#include <string.h>

namespace {

// Bits that combine into the field set of a kind. They tell which fields are present, not their
// order, which the encoding and decoding code fixes.
enum Field {
    FIELD_MEMORY = 1,
    FIELD_NUMBER = 2,
    FIELD_PLACE = 4,
    FIELD_WINDOW = 8,
    FIELD_PATH = 16,  // a text of at most CHANNEL_PATH_MAX bytes
    FIELD_NAME = 32,  // a text of at most CHANNEL_NAME_MAX bytes
    FIELD_RESULT = 64,
    FIELD_PLAYER_NAME = 128,
    FIELD_RECORDS = 256,
    FIELD_SIZES = 512,
};

struct KindLayout {
    unsigned request;
    unsigned reply;
    DWORD recordsMax;
};

// Indexed by ChannelKind, so the rows must keep that enum's order; row 0 only fills the place
// below CHANNEL_OPEN. The last column bounds the record count a reply may claim.
const KindLayout Layouts[CHANNEL_KIND_END] = {
    {0, 0, 0},
    {0, FIELD_RESULT, 0},                                  // open
    {0, FIELD_RESULT, 0},                                  // create
    {0, 0, 0},                                             // destroy
    {0, FIELD_RESULT | FIELD_PLAYER_NAME, 0},              // connect
    {FIELD_WINDOW, 0, 0},                                  // notify
    {0, FIELD_SIZES, 0},                                   // sizes
    {0, FIELD_RECORDS | FIELD_SIZES, 2 * CHANNEL_MEMORY_FILES_MAX},  // list
    {FIELD_MEMORY, FIELD_RECORDS, CHANNEL_MEMORY_FILES_MAX},         // walk
    {FIELD_MEMORY | FIELD_NUMBER | FIELD_PATH, FIELD_RESULT, 0},     // download
    {FIELD_MEMORY | FIELD_PATH, FIELD_RESULT, 0},                    // upload
    {FIELD_MEMORY | FIELD_NUMBER, FIELD_RESULT, 0},                  // erase
    {FIELD_MEMORY, FIELD_RESULT, 0},                                 // format
    {FIELD_MEMORY | FIELD_NUMBER | FIELD_NAME, FIELD_RESULT, 0},     // rename
    {FIELD_MEMORY | FIELD_NUMBER | FIELD_PLACE, 0, 0},               // position
    {0, 0, 0},                                                       // abort: no reply
};

// memory, number, date, time, size, name length
enum { RECORD_HEAD = 1 + 2 + 2 + 2 + 4 + 2 };

DWORD TextMax(unsigned fields) {
    if (fields & FIELD_NAME) return CHANNEL_NAME_MAX;
    if (fields & FIELD_PATH) return CHANNEL_PATH_MAX;
    return CHANNEL_PLAYER_NAME_MAX;
}

void AppendText(FrameBuffer& frame, const char* text, DWORD length) {
    frame.AppendWord(static_cast<WORD>(length));
    frame.Append(text, length);
}

// Reads fields off a body, every read checked against its end.
class BodyReader {
public:
    BodyReader(const BYTE* body, DWORD length) : at(body), left(length), failed(false) {}

    // Once a read has failed, all later ones fail too, so a decoder can read its fields straight
    // through and ask Whole once at the end. Comparing count with what is left, instead of moving
    // the pointer first, keeps a huge count from passing the end.
    const BYTE* Take(DWORD count) {
        if (failed || count > left) {
            failed = true;
            return nullptr;
        }
        const BYTE* taken = at;
        at += count;
        left -= count;
        return taken;
    }
    // Gives 0 after a failure. The bytes are copied because a field may lie at any alignment, for
    // instance after a text of odd length.
    DWORD Dword() {
        DWORD value = 0;
        if (const BYTE* bytes = Take(sizeof value)) memcpy(&value, bytes, sizeof value);
        return value;
    }
    WORD Word() {
        WORD value = 0;
        if (const BYTE* bytes = Take(sizeof value)) memcpy(&value, bytes, sizeof value);
        return value;
    }
    // A text of at most max bytes without a zero among them, zero-ended
    // into out.
    void Text(char* out, DWORD max) {
        WORD length = Word();
        // Failing here makes the Take below return null, so an overlong text never reaches the
        // copy; out must have room for max + 1 bytes.
        if (length > max) failed = true;
        const BYTE* bytes = Take(length);
        if (!bytes || memchr(bytes, 0, length)) {
            failed = true;
            out[0] = 0;
            return;
        }
        memcpy(out, bytes, length);
        out[length] = 0;
    }
    const BYTE* Position() const { return at; }
    // Whole: every read fitted and nothing is left over.
    bool Whole() const { return !failed && left == 0; }
    // For a value that was read whole but is out of its range.
    void Fail() { failed = true; }

private:
    const BYTE* at;
    DWORD left;
    bool failed;
};

bool MemoryFits(int memory) { return memory == 0 || memory == 1; }

// The length is 0 until EndFrame writes it, since the body's size is not known yet.
void StartFrame(FrameBuffer& frame, DWORD kind, DWORD sequence) {
    frame.Clear();
    FrameHeader header = {0, kind, sequence};
    frame.Append(&header, sizeof header);
}

// The length is the header's first field, at offset 0, and counts the body alone: an erase request
// of 12 header and 8 body bytes says 8.
void EndFrame(FrameBuffer& frame) { frame.PutDword(0, frame.Length() - sizeof(FrameHeader)); }

// Keeps the bits as they are: 0xFFFFFFFF comes back as -1.
int SignedOf(DWORD value) {
    int result;
    memcpy(&result, &value, sizeof result);
    return result;
}

}  // namespace

bool KnownKind(DWORD kind) { return kind >= CHANNEL_OPEN && kind < CHANNEL_KIND_END; }

// The reader's limit before a body is accepted. A connect reply may have 4 + 2 + 259 = 265 bytes;
// a kind without reply fields, or an unknown one, gives 0.
DWORD ReplyLengthMax(DWORD kind) {
    if (!KnownKind(kind)) return 0;
    const KindLayout& layout = Layouts[kind];
    DWORD length = 0;
    if (layout.reply & FIELD_RESULT) length += 4;
    if (layout.reply & FIELD_PLAYER_NAME) length += 2 + CHANNEL_PLAYER_NAME_MAX;
    if (layout.reply & FIELD_RECORDS) length += 4 + layout.recordsMax * (RECORD_HEAD + CHANNEL_NAME_MAX);
    if (layout.reply & FIELD_SIZES) length += 16;
    return length;
}

// On false the frame may be partly written and must not be sent. Failures while appending are not
// checked one by one but asked of the frame at the end.
bool EncodeRequest(const ChannelRequest& request, FrameBuffer& frame) {
    if (!KnownKind(request.Kind)) return false;
    unsigned fields = Layouts[request.Kind].request;
    StartFrame(frame, request.Kind, request.Sequence);
    if (fields & FIELD_MEMORY) {
        if (!MemoryFits(request.Memory)) return false;
        frame.AppendDword(static_cast<DWORD>(request.Memory));
    }
    if (fields & FIELD_NUMBER) {
        // File numbers travel as 32 bits here but as 16 in a record, so 65535 is the highest
        // accepted.
        if (request.FileNumber > 0xFFFF) return false;
        frame.AppendDword(request.FileNumber);
    }
    if (fields & FIELD_PLACE) frame.AppendDword(static_cast<DWORD>(request.Place));
    if (fields & FIELD_WINDOW) frame.AppendDword(request.Window);
    if (fields & (FIELD_PATH | FIELD_NAME)) {
        // The bounded count stays inside the field: a name without an end mark measures one more
        // than CHANNEL_NAME_MAX and is refused.
        size_t length = strnlen(request.Text, sizeof request.Text);
        if (length > TextMax(fields)) return false;
        AppendText(frame, request.Text, static_cast<DWORD>(length));
    }
    EndFrame(frame);
    return !frame.Failed();
}

// Mirrors EncodeRequest field by field. The body must hold header.Length bytes. Fields the kind
// does not carry stay zero, and after false the request may be half filled.
bool DecodeRequest(const FrameHeader& header, const BYTE* body, ChannelRequest& request) {
    request = ChannelRequest();
    if (!KnownKind(header.Kind) || header.Length > CHANNEL_REQUEST_MAX) return false;
    request.Kind = header.Kind;
    request.Sequence = header.Sequence;
    unsigned fields = Layouts[header.Kind].request;
    BodyReader reader(body, header.Length);
    if (fields & FIELD_MEMORY) {
        request.Memory = SignedOf(reader.Dword());
        if (!MemoryFits(request.Memory)) reader.Fail();
    }
    if (fields & FIELD_NUMBER) {
        request.FileNumber = reader.Dword();
        if (request.FileNumber > 0xFFFF) reader.Fail();
    }
    if (fields & FIELD_PLACE) request.Place = SignedOf(reader.Dword());
    if (fields & FIELD_WINDOW) request.Window = reader.Dword();
    if (fields & (FIELD_PATH | FIELD_NAME)) reader.Text(request.Text, TextMax(fields));
    return reader.Whole();
}

// Keeps a reference to the frame, which must outlive the writer; whatever the frame held before is
// cleared.
ReplyWriter::ReplyWriter(FrameBuffer& frame, DWORD kind, DWORD sequence)
    : frame(frame), countAt(0), count(0) {
    StartFrame(frame, kind, sequence);
}

void ReplyWriter::Result(int result) { frame.AppendDword(static_cast<DWORD>(result)); }

void ReplyWriter::Name(const char* name) {
    // A longer name is cut to the length DecodeReply accepts.
    AppendText(frame, name, static_cast<DWORD>(strnlen(name, CHANNEL_PLAYER_NAME_MAX)));
}

// The name as the library left it: one that fills its field has no end mark.
void ReplyWriter::BeginRecords() {
    // The count is not known yet, so a zero holds its place until Finish. The header comes before
    // it, so this offset is never 0, and 0 can stand for no records.
    countAt = frame.Length();
    frame.AppendDword(0);
}

// Writes the 13-byte head that ReadRecords and VisitRecords take apart by offset: memory at 0,
// number at 1, date at 3, time at 5, size at 7, name length at 11. The name follows without an end
// mark.
void ReplyWriter::Record(int memory, const DeviceFindRecord& record) {
    BYTE head = static_cast<BYTE>(memory);
    frame.Append(&head, 1);
    frame.AppendWord(record.FileNumber);
    frame.AppendWord(record.Date);
    frame.AppendWord(record.Time);
    frame.AppendDword(record.Size);
    AppendText(frame, record.Name, static_cast<DWORD>(strnlen(record.Name, CHANNEL_NAME_MAX)));
    ++count;
}

void ReplyWriter::Sizes(const MemorySizes& sizes) {
    frame.AppendDword(static_cast<DWORD>(sizes.InternalSize));
    frame.AppendDword(static_cast<DWORD>(sizes.InternalFree));
    frame.AppendDword(static_cast<DWORD>(sizes.ExternalSize));
    frame.AppendDword(static_cast<DWORD>(sizes.ExternalFree));
}

void ReplyWriter::Finish() {
    // A listing without files still gets its count, 0, as BeginRecords has set the offset.
    if (countAt) frame.PutDword(countAt, count);
    EndFrame(frame);
}

// The records, checked one by one: memory, name length, name bytes.
static bool ReadRecords(BodyReader& reader, int memoryAsked, DWORD recordsMax, ChannelReply& reply) {
    reply.RecordCount = reader.Dword();
    // Refuses an impossible count before the loop starts on it.
    if (reply.RecordCount > recordsMax) return false;
    reply.Records = reader.Position();
    for (DWORD i = 0; i < reply.RecordCount; ++i) {
        const BYTE* head = reader.Take(RECORD_HEAD);
        if (!head) return false;
        int memory = head[0];
        // A negative memoryAsked accepts records of either memory.
        if (!MemoryFits(memory) || (memoryAsked >= 0 && memory != memoryAsked)) return false;
        WORD nameLength;
        memcpy(&nameLength, head + RECORD_HEAD - 2, sizeof nameLength);
        const BYTE* name = nameLength <= CHANNEL_NAME_MAX ? reader.Take(nameLength) : nullptr;
        if (!name || memchr(name, 0, nameLength)) return false;
    }
    // Two records with names of 8 and 12 bytes take 21 + 25 = 46 bytes.
    reply.RecordBytes = static_cast<DWORD>(reader.Position() - reply.Records);
    return true;
}

// Records is a pointer into body, not a copy, so the frame must be kept as long as the records are
// used. After false the reply may hold some fields already read, and the caller must not use them.
bool DecodeReply(const ChannelRequest& request, const FrameHeader& header, const BYTE* body, ChannelReply& reply) {
    reply = ChannelReply();
    // The sequence number tells a reply to an earlier request of the same kind from the one
    // awaited.
    if (header.Kind != request.Kind || header.Sequence != request.Sequence || !KnownKind(header.Kind) ||
        header.Length > ReplyLengthMax(header.Kind))
        return false;
    const KindLayout& layout = Layouts[header.Kind];
    BodyReader reader(body, header.Length);
    if (layout.reply & FIELD_RESULT) reply.Result = SignedOf(reader.Dword());
    if (layout.reply & FIELD_PLAYER_NAME) reader.Text(reply.Name, CHANNEL_PLAYER_NAME_MAX);
    if (layout.reply & FIELD_RECORDS) {
        // A walk asks for one memory, while a listing carries the files of both.
        int memoryAsked = header.Kind == CHANNEL_WALK ? request.Memory : -1;
        if (!ReadRecords(reader, memoryAsked, layout.recordsMax, reply)) return false;
    }
    if (layout.reply & FIELD_SIZES) {
        reply.Sizes.InternalSize = SignedOf(reader.Dword());
        reply.Sizes.InternalFree = SignedOf(reader.Dword());
        reply.Sizes.ExternalSize = SignedOf(reader.Dword());
        reply.Sizes.ExternalFree = SignedOf(reader.Dword());
    }
    return reader.Whole();
}

// Only for a reply DecodeReply has accepted: the reads are not checked again here. One record is
// filled anew for each visit, so a visitor that keeps anything must copy it.
void VisitRecords(const ChannelReply& reply, ListedVisit visit, void* context) {
    BodyReader reader(reply.Records, reply.RecordBytes);
    DeviceFindRecord record;
    for (DWORD i = 0; i < reply.RecordCount; ++i) {
        const BYTE* head = reader.Take(RECORD_HEAD);
        // Clearing also ends the name: ReadRecords allows at most one byte less than the field, so
        // a zero remains after the copied bytes.
        memset(&record, 0, sizeof record);
        memcpy(&record.FileNumber, head + 1, 2);
        memcpy(&record.Date, head + 3, 2);
        memcpy(&record.Time, head + 5, 2);
        memcpy(&record.Size, head + 7, 4);
        WORD nameLength;
        memcpy(&nameLength, head + 11, 2);
        memcpy(record.Name, reader.Take(nameLength), nameLength);
        visit(head[0], record, context);
    }
}
