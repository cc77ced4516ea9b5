// Recordings on disk: one JSON file a player can attach to a bug report.
//
// The one decision to know: a recording holds inputs, never state. Every event
// the input state was fed is kept with the frame it arrived before, together
// with every frame's length, and the run is rebuilt by feeding them again; the
// seed and the fixed physics step do the rest. So a file stays small however
// long the run, and a replay proves the game is deterministic instead of
// assuming it. Reading is strict: a file that is not a recording of this
// version is refused with the file and the field named, never half played.
// It never writes game state and never reads the wall clock.

#include "engine/app/internal/Recording.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/SafeFile.h"
#include "engine/core/Value.h"
#include "engine/input/Key.h"

namespace kv {
namespace {

constexpr const char* kFormat = "kovalane-recording";

struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
// Read in both directions: NameOf turns a kind into text for saving, ReadEntry looks the text up
// again. Changing a name here makes files that already use it unreadable.
constexpr KindName kKinds[] = {
    {InputEvent::Kind::BeginFrame, "begin"}, {InputEvent::Kind::ReleaseAll, "release"},
    {InputEvent::Kind::Touch, "touch"},      {InputEvent::Kind::MouseButton, "mouse"},
    {InputEvent::Kind::MouseMove, "move"},   {InputEvent::Kind::Key, "key"},
    {InputEvent::Kind::Action, "action"},    {InputEvent::Kind::Axis, "axis"},
};

const char* NameOf(InputEvent::Kind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    // A kind without a row in the table is written as "?", which ReadEntry then refuses as
    // unknown.
    return "?";
}

// Collects the first problem with its field path.
class Reader {
public:
    explicit Reader(std::string label) : label_(std::move(label)) {}
    // Returns false every time so that a check can end with "return Fail(...)". Later calls leave
    // the first message in place, since the first problem is the one nearest the cause.
    bool Fail(const std::string& field, const std::string& what) {
        if (error_.empty()) error_ = label_ + ": " + field + ": " + what;
        return false;
    }
    const std::string& error() const { return error_; }

    // The path is a prefix that already ends in a dot, or is empty at the top level: "events[3]."
    // and "frame" give "events[3].frame". A null result means the error is already recorded.
    const Value* Need(const Value& obj, const std::string& path, const char* key) {
        const Value* v = obj.Find(key);
        if (!v) Fail(path + key, "missing");
        return v;
    }
    bool Number(const Value& obj, const std::string& path, const char* key, double* out) {
        const Value* v = Need(obj, path, key);
        if (!v) return false;
        if (!v->IsNumber() || !std::isfinite(v->AsDouble()))
            return Fail(path + key, std::string("expected a number, got ") + v->KindName());
        *out = v->AsDouble();
        return true;
    }
    // Goes through a double, so whole numbers are exact only up to 2^53; the limits passed in this
    // file are far below that. The range is tested before the cast because casting a double that
    // does not fit into long long is undefined. With limits 0 to 4, both 2.5 and 5 are refused.
    bool Int(const Value& obj, const std::string& path, const char* key, long long lo, long long hi,
             long long* out) {
        double d = 0;
        if (!Number(obj, path, key, &d)) return false;
        if (d != std::floor(d) || d < double(lo) || d > double(hi))
            return Fail(path + key, "expected a whole number from " + std::to_string(lo) + " to " +
                                        std::to_string(hi) + ", got " + obj.Find(key)->ToJson());
        *out = static_cast<long long>(d);
        return true;
    }
    bool Bool(const Value& obj, const std::string& path, const char* key, bool* out) {
        const Value* v = Need(obj, path, key);
        if (!v) return false;
        if (!v->IsBool())
            return Fail(path + key, std::string("expected true or false, got ") + v->KindName());
        *out = v->AsBool();
        return true;
    }
    bool String(const Value& obj, const std::string& path, const char* key, std::string* out) {
        const Value* v = Need(obj, path, key);
        if (!v) return false;
        if (!v->IsString())
            return Fail(path + key, std::string("expected a string, got ") + v->KindName());
        *out = v->AsString();
        return true;
    }

private:
    std::string label_;
    std::string error_;
};

// Sixteen digits are exactly 64 bits, so a longer text is refused up front. from_chars stops at
// the first character it cannot use, hence the test that it reached the end: "0x1f" would
// otherwise be read as 0.
bool ParseHex64(const std::string& s, std::uint64_t* out) {
    if (s.empty() || s.size() > 16) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), *out, 16);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Fills one entry from its JSON object. The fields shared by every kind come first, then the kind
// decides which others are needed. On failure the entry may be half filled, so the caller has to
// drop it.
bool ReadEntry(Reader& r, const Value& e, const std::string& path, long long frameCount,
               long long previousFrame, Recording::Entry* out) {
    // Cuts the trailing dot off the prefix, so the message names "events[3]" and not "events[3].".
    if (!e.IsObject()) return r.Fail(path.substr(0, path.size() - 1), "expected an object");
    long long frame = 0;
    // The upper limit is the frame count itself, not one less: in a run of 300 frames, 300 marks
    // an event that came after the last frame.
    if (!r.Int(e, path, "frame", 0, frameCount, &frame)) return false;
    // Entries must be in frame order, but several may share a frame; their order in the list is
    // then the order they arrived in.
    if (frame < previousFrame) return r.Fail(path + "frame", "earlier than the event before it");
    out->frame = frame;
    if (const Value* early = e.Find("early")) {
        if (!early->IsBool())
            return r.Fail(path + "early",
                          std::string("expected true or false, got ") + early->KindName());
        if (early->AsBool() && frame == 0)
            return r.Fail(path + "early", "no frame ran before frame 0");
        out->early = early->AsBool();
    }
    // Optional, because EntryToValue leaves the key out when the count is 1.
    if (e.Find("repeat")) {
        long long repeat = 1;
        if (!r.Int(e, path, "repeat", 1, 1000000000, &repeat)) return false;
        out->repeat = repeat;
    }
    std::string kind;
    if (!r.String(e, path, "kind", &kind)) return false;
    // This kind and the next two are not input events and have no row in kKinds. Each sets its own
    // flag and returns before the table is searched, leaving the input part untouched.
    if (kind == "focus_lost") {
        out->isFocusLoss = true;
        return true;
    }
    if (kind == "no_begin") {
        // Relies on "early" having been read above. Since an early entry at frame 0 was already
        // refused, a no_begin entry has a frame of at least 1.
        if (!out->early) return r.Fail(path + "early", "a no_begin entry is always early");
        out->isNoBegin = true;
        return true;
    }
    if (kind == "screen") {
        long long w = 0, h = 0;
        if (!r.Int(e, path, "width", 1, 16384, &w) || !r.Int(e, path, "height", 1, 16384, &h))
            return false;
        out->isScreen = true;
        out->width = int(w);
        out->height = int(h);
        return true;
    }
    const KindName* found = nullptr;
    for (const KindName& k : kKinds)
        if (kind == k.name) found = &k;
    if (!found) return r.Fail(path + "kind", "unknown event kind '" + kind + "'");
    InputEvent& in = out->input;
    in.kind = found->kind;
    // Shared by the three pointer kinds. The coordinates are narrowed to float, the precision Vec2
    // is given here.
    auto position = [&]() {
        double x = 0, y = 0;
        if (!r.Number(e, path, "x", &x) || !r.Number(e, path, "y", &y)) return false;
        in.position = Vec2(float(x), float(y));
        return true;
    };
    switch (in.kind) {
        case InputEvent::Kind::BeginFrame:
        case InputEvent::Kind::ReleaseAll:
            return true;
        case InputEvent::Kind::Touch: {
            long long finger = 0, phase = 0;
            if (!r.Int(e, path, "finger", -1000000, 1000000, &finger) ||
                !r.Int(e, path, "phase", 0, 4, &phase))
                return false;
            in.fingerId = int(finger);
            in.phase = int(phase);
            return position();
        }
        case InputEvent::Kind::MouseButton:
            // The && stops at the first bad field, so the position is not read once "down" has
            // failed.
            return r.Bool(e, path, "down", &in.down) && position();
        case InputEvent::Kind::MouseMove:
            return position();
        case InputEvent::Kind::Key: {
            std::string name;
            if (!r.String(e, path, "key", &name) || !r.Bool(e, path, "down", &in.down))
                return false;
            // Keys are stored by name, so a recording does not depend on the numeric order of the
            // Key enum. A name that maps to Key::Unknown is refused here instead of being replayed
            // as no key.
            in.key = KeyFromName(name);
            if (in.key == Key::Unknown) return r.Fail(path + "key", "no key named '" + name + "'");
            return true;
        }
        case InputEvent::Kind::Action:
            if (!r.String(e, path, "name", &in.name) || !r.Bool(e, path, "down", &in.down))
                return false;
            if (in.name.empty()) return r.Fail(path + "name", "empty");
            return true;
        case InputEvent::Kind::Axis: {
            double v = 0;
            if (!r.String(e, path, "name", &in.name) || !r.Number(e, path, "value", &v))
                return false;
            if (in.name.empty()) return r.Fail(path + "name", "empty");
            in.value = float(v);
            return true;
        }
    }
    return true;
}

// The mirror of ReadEntry: the same keys, the same flags tested in the same order. A field added
// to one must be added to the other, or a saved file will lose it or fail to load.
Value EntryToValue(const Recording::Entry& entry) {
    Value e = Value::MakeObject();
    e.Set("frame", Value(std::int64_t(entry.frame)));
    // Values that match the plain case are left out, which keeps long event lists short; ReadEntry
    // treats both keys as optional.
    if (entry.early) e.Set("early", true);
    if (entry.repeat != 1) e.Set("repeat", Value(std::int64_t(entry.repeat)));
    if (entry.isFocusLoss) {
        e.Set("kind", "focus_lost");
        return e;
    }
    if (entry.isNoBegin) {
        e.Set("kind", "no_begin");
        return e;
    }
    if (entry.isScreen) {
        e.Set("kind", "screen");
        e.Set("width", entry.width);
        e.Set("height", entry.height);
        return e;
    }
    const InputEvent& in = entry.input;
    e.Set("kind", NameOf(in.kind));
    switch (in.kind) {
        case InputEvent::Kind::BeginFrame:
        case InputEvent::Kind::ReleaseAll:
            break;
        case InputEvent::Kind::Touch:
            e.Set("finger", in.fingerId);
            e.Set("phase", in.phase);
            break;
        case InputEvent::Kind::MouseButton:
            e.Set("down", in.down);
            break;
        case InputEvent::Kind::MouseMove:
            break;
        case InputEvent::Kind::Key:
            e.Set("key", std::string(KeyName(in.key)));
            e.Set("down", in.down);
            break;
        case InputEvent::Kind::Action:
            e.Set("name", in.name);
            e.Set("down", in.down);
            break;
        case InputEvent::Kind::Axis:
            e.Set("name", in.name);
            e.Set("value", in.value);
            break;
    }
    // These are the kinds for which ReadEntry calls position(), so x and y must be written for
    // each of them.
    if (in.kind == InputEvent::Kind::Touch || in.kind == InputEvent::Kind::MouseButton ||
        in.kind == InputEvent::Kind::MouseMove) {
        e.Set("x", in.position.x);
        e.Set("y", in.position.y);
    }
    return e;
}

}  // namespace

// Pads with zeros to 16 digits, so 255 becomes 00000000000000ff; the 17th byte holds the
// terminator. The cast makes the argument match %llx whatever type uint64_t is on the platform.
std::string FormatStateHash(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Builds everything in a local recording and moves it to the caller only at the end, so a refused
// file leaves the caller's object as it was. The order matters in two places: format and version
// come before the other fields, and the frames come before the events, whose frame numbers are
// checked against the frame total.
bool Recording::Parse(const std::string& text, const std::string& label, Recording* out,
                      std::string* error) {
    std::string jsonError;
    const Value doc = Value::ParseJson(text, &jsonError);
    if (!jsonError.empty()) {
        if (error) *error = label + ": not a recording (not valid JSON: " + jsonError + ")";
        return false;
    }
    Reader r(label);
    // Copies out the message the reader has stored, so it must be called after a reader check has
    // failed or r.Fail has been called.
    auto fail = [&] {
        if (error) *error = r.error();
        return false;
    };
    if (!doc.IsObject()) {
        if (error) *error = label + ": not a recording (expected a JSON object)";
        return false;
    }
    Recording rec;
    std::string format;
    if (!r.String(doc, "", "format", &format)) return fail();
    // Tested before the rest so that some other JSON file, or one of another version, is reported
    // as such and not as having a missing or wrong field.
    if (format != kFormat) {
        r.Fail("format", "expected '" + std::string(kFormat) + "', got '" + format + "'");
        return fail();
    }
    long long version = 0;
    if (!r.Int(doc, "", "version", 0, 1000000, &version)) return fail();
    if (version != kVersion) {
        r.Fail("version", "this game reads version " + std::to_string(kVersion) +
                              ", the file is version " + std::to_string(version));
        return fail();
    }
    // Kept as text because a JSON number read through Int would pass through a double and lose the
    // low bits of a seed above 2^53.
    std::string seed;
    if (!r.String(doc, "", "seed", &seed)) return fail();
    {
        // from_chars reports a value too large for 64 bits through ec and accepts no sign for an
        // unsigned type. The pointer test refuses trailing characters, as in "12a".
        auto [ptr, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), rec.seed);
        if (seed.empty() || ec != std::errc() || ptr != seed.data() + seed.size()) {
            r.Fail("seed", "expected a whole number in a string, got '" + seed + "'");
            return fail();
        }
    }
    if (!r.String(doc, "", "scene", &rec.scene)) return fail();
    if (rec.scene.empty()) {
        r.Fail("scene", "empty");
        return fail();
    }
    long long w = 0, h = 0;
    if (!r.Int(doc, "", "width", 64, 16384, &w) || !r.Int(doc, "", "height", 64, 16384, &h))
        return fail();
    rec.width = int(w);
    rec.height = int(h);
    if (!r.Bool(doc, "", "noAds", &rec.noAds)) return fail();
    // Optional, unlike most fields here; without it the recording keeps an empty set of settings.
    // Values must be strings, and a number is refused, not converted.
    if (const Value* settings = doc.Find("settings")) {
        if (!settings->IsObject()) {
            r.Fail("settings", std::string("expected an object, got ") + settings->KindName());
            return fail();
        }
        for (const auto& [key, value] : settings->AsObject()) {
            if (!value.IsString()) {
                r.Fail("settings." + key,
                       std::string("expected a string, got ") + value.KindName());
                return fail();
            }
            rec.settings[key] = value.AsString();
        }
    }
    if (!r.Bool(doc, "", "windowed", &rec.windowed)) return fail();
    if (const Value* config = doc.Find("userConfig")) {
        if (!config->IsString()) {
            r.Fail("userConfig",
                   std::string("expected the config file's text, got ") + config->KindName());
            return fail();
        }
        rec.userConfig = config->AsString();
    }
    const Value* profile = r.Need(doc, "", "profile");
    if (!profile) return fail();
    if (!profile->IsObject()) {
        r.Fail("profile", std::string("expected an object, got ") + profile->KindName());
        return fail();
    }
    for (const auto& [key, value] : profile->AsObject()) {
        PreferenceEntry entry;
        entry.key = key;
        // Whole numbers must fit in 32 bits because they are stored as int. 3000000000 fails this
        // test, is not a string either, and so ends in the error below instead of being cut down.
        if (value.IsInt() && value.AsInt() >= INT32_MIN && value.AsInt() <= INT32_MAX) {
            entry.isInt = true;
            entry.intValue = int(value.AsInt());
        } else if (value.IsString()) {
            entry.stringValue = value.AsString();
        } else {
            r.Fail("profile." + key, "expected a whole number or a string, got " + value.ToJson());
            return fail();
        }
        rec.profile.push_back(std::move(entry));
    }
    const Value* frames = r.Need(doc, "", "frames");
    if (!frames) return fail();
    if (!frames->IsArray()) {
        r.Fail("frames",
               std::string("expected a list of [seconds, count] runs, got ") + frames->KindName());
        return fail();
    }
    // Frame lengths are stored as runs: a fixed-step run is one pair however long.
    constexpr long long kMaxFrames = 100LL * 1000 * 1000;
    // Each pair is a length and how many frames in a row had it: [0.02, 300] stands for 300
    // frames, or 6 seconds. The running total is kept by rec.frameSeconds.
    for (std::size_t i = 0; i < frames->AsArray().size(); ++i) {
        const Value& run = frames->AsArray()[i];
        const std::string field = "frames[" + std::to_string(i) + "]";
        if (!run.IsArray() || run.Size() != 2 || !run.AsArray()[0].IsNumber() ||
            !run.AsArray()[1].IsNumber()) {
            r.Fail(field, "expected [seconds, count]");
            return fail();
        }
        const double seconds = run.AsArray()[0].AsDouble(), count = run.AsArray()[1].AsDouble();
        if (!std::isfinite(seconds) || seconds < 0 || seconds > 3600) {
            r.Fail(field, "frame length out of range: " + run.AsArray()[0].ToJson());
            return fail();
        }
        // Needs no separate test for odd values: NaN differs from its own floor, and infinity
        // exceeds the total. The sum is compared as a double before the cast, so a huge count
        // cannot overflow. The limit applies to all runs together, not to each one.
        if (count != std::floor(count) || count < 1 ||
            count + double(rec.frameSeconds.size()) > double(kMaxFrames)) {
            r.Fail(field, "frame count out of range: " + run.AsArray()[1].ToJson());
            return fail();
        }
        // Neighbouring pairs of equal length are merged, so the loaded list can be shorter than
        // the one in the file while describing the same frames.
        rec.frameSeconds.Append(seconds, static_cast<long long>(count));
    }
    const Value* events = r.Need(doc, "", "events");
    if (!events) return fail();
    if (!events->IsArray()) {
        r.Fail("events", std::string("expected a list, got ") + events->KindName());
        return fail();
    }
    long long previous = 0;
    // Each entry is checked against the frame of the one before it; the first is compared with 0,
    // which any valid frame passes.
    for (std::size_t i = 0; i < events->AsArray().size(); ++i) {
        Entry entry;
        if (!ReadEntry(r, events->AsArray()[i], "events[" + std::to_string(i) + "].",
                       static_cast<long long>(rec.frameSeconds.size()), previous, &entry))
            return fail();
        previous = entry.frame;
        rec.entries.push_back(std::move(entry));
    }
    // Optional; ToText leaves it out when the hash is 0, so 0 in memory means that no hash was
    // recorded.
    if (const Value* hash = doc.Find("finalHash")) {
        if (!hash->IsString() || !ParseHex64(hash->AsString(), &rec.finalHash)) {
            r.Fail("finalHash", "expected 16 hexadecimal digits, got " + hash->ToJson());
            return fail();
        }
    }
    *out = std::move(rec);
    return true;
}

// A missing file gets its own message here, while for a refused one the text from ReadRegularFile
// is passed on. The size limit is handed to the read, so it applies before any parsing.
bool Recording::Load(const std::filesystem::path& file, Recording* out, std::string* error) {
    std::string text, readError;
    switch (ReadRegularFile(file, kMaxFileBytes, &text, &readError)) {
        case ReadResult::Ok:
            return Parse(text, file.string(), out, error);
        case ReadResult::Missing:
            if (error) *error = file.string() + ": cannot be read (no such file)";
            return false;
        case ReadResult::Refused:
            break;
    }
    if (error) *error = readError;
    return false;
}

// Writes the form that Parse reads, including the seed as text and the hash as hexadecimal. Keys
// that Parse requires are written even when their value is empty or false; userConfig and
// finalHash appear only when set.
std::string Recording::ToText() const {
    Value doc = Value::MakeObject();
    doc.Set("format", kFormat);
    doc.Set("version", kVersion);
    doc.Set("seed", std::to_string(seed));
    doc.Set("scene", scene);
    doc.Set("width", width);
    doc.Set("height", height);
    doc.Set("noAds", noAds);
    Value s = Value::MakeObject();
    for (const auto& [key, value] : settings) s.Set(key, value);
    doc.Set("settings", std::move(s));
    doc.Set("windowed", windowed);
    if (!userConfig.empty()) doc.Set("userConfig", userConfig);
    Value::Object p;  // the profile's keys are unique: appended as they come
    p.reserve(profile.size());
    for (const PreferenceEntry& e : profile)
        p.emplace_back(e.key, e.isInt ? Value(e.intValue) : Value(e.stringValue));
    doc.Set("profile", Value(std::move(p)));
    Value frames = Value::MakeArray();
    for (const FrameRuns::Run& r : frameSeconds.runs()) {
        Value run = Value::MakeArray();
        run.Push(r.seconds);
        run.Push(Value(std::int64_t(r.count)));
        frames.Push(std::move(run));
    }
    doc.Set("frames", std::move(frames));
    Value events = Value::MakeArray();
    for (const Entry& e : entries) events.Push(EntryToValue(e));
    doc.Set("events", std::move(events));
    if (finalHash != 0) doc.Set("finalHash", FormatStateHash(finalHash));
    return doc.ToJson() + "\n";
}

bool Recording::Save(const std::filesystem::path& file, std::string* error) const {
    // Written beside and renamed over, so a crash mid-write never leaves half a file.
    // The part file is made afresh: one left by a crash, or a link planted in its
    // place, is removed (unlinking a link never touches what it points to), and
    // nothing is ever written through a link.
    const std::filesystem::path temp = file.string() + ".part";
    std::error_code ec;
    // The link test comes first because is_regular_file follows links: a link to a folder, or to
    // nothing, would not count as a regular file. A real folder of that name is left alone. The
    // error_code overloads keep these calls from throwing.
    if (std::filesystem::is_symlink(temp, ec) || std::filesystem::is_regular_file(temp, ec))
        std::filesystem::remove(temp, ec);
    std::string writeError;
    if (!WriteNewFile(temp, ToText(), 0600, &writeError)) {
        if (error) *error = writeError;
        return false;
    }
    // The part file lies in the same folder as the target, so the rename stays within one file
    // system and needs no copying. If it fails, the part file is removed and an existing recording
    // is kept.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        if (error) *error = file.string() + ": cannot be written (" + ec.message() + ")";
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace kv

namespace kv {

// Extends the last run when the length is exactly equal, else starts a new one: 0.02 for 3 frames,
// then 0.02 for 2, gives one run of 5. Counts of zero or less are ignored, so no run is empty, and
// total_ stays the sum of all counts, which operator[] depends on.
void FrameRuns::Append(double seconds, long long count) {
    if (count <= 0) return;
    if (!runs_.empty() && runs_.back().seconds == seconds) {
        runs_.back().count += count;
    } else {
        runs_.push_back({seconds, count});
    }
    total_ += count;
}

// The cursor has to be reset with the runs, since it names a run and a start frame that no longer
// exist.
void FrameRuns::clear() {
    runs_.clear();
    total_ = 0;
    cursor_ = 0;
    cursorStart_ = 0;
}

// Finds the run that holds a frame, remembering where the last lookup ended, so reading frames in
// order does not search from the start each time. With runs of 3 and 2 frames, index 4 skips the
// first run, moves the start to 3 and returns the second run's length. An index past the end gives
// 0. The cursor changes even though the method is const, so threads sharing an object must take
// turns.
double FrameRuns::operator[](std::size_t index) const {
    const long long i = static_cast<long long>(index);
    if (runs_.empty() || i < 0 || i >= total_) return 0;
    // The cursor can only walk forward, so a frame before the current run starts over from the
    // first.
    if (cursor_ >= runs_.size() || i < cursorStart_) {
        cursor_ = 0;
        cursorStart_ = 0;
    }
    // Ends within the list because i is below total_, the sum of all run counts.
    while (i >= cursorStart_ + runs_[cursor_].count) {
        cursorStart_ += runs_[cursor_].count;
        ++cursor_;
    }
    return runs_[cursor_].seconds;
}

}  // namespace kv
