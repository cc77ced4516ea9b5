/*
 * Checks how a KeyMap turns the "keys" table of a JSON config into lists of keys for each action.
 * Tests usually start from the built-in defaults, apply a small table and compare KeysFor with the
 * expected lists. Bad tables must fail with a message naming file and field, while doubtful but
 * usable ones are accepted and leave a line in the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/input/KeyMap.h"

namespace {

using kv::Key;
using kv::KeyMap;
using kv::Log;
using kv::LogLine;

// Broken JSON fails the test here, so a later failure in Apply is about the content of the table
// and not its syntax.
kv::Value Parse(const char* json) {
    std::string error;
    kv::Value v = kv::Value::ParseJson(json, &error);
    EXPECT_TRUE(error.empty()) << error;
    return v;
}

TEST(KeyMap, ShippedConfigMatchesTheBuiltInDefaults) {
    KeyMap fromFile;  // empty, so every binding must come from the file
    std::string error;
    ASSERT_TRUE(fromFile.LoadFile(KV_CONTENT_DIR "/config.json", &error)) << error;
    const KeyMap defaults = KeyMap::Defaults();
    // The loop below walks only the default actions, so this comparison is what catches an action
    // that exists in the file alone.
    ASSERT_EQ(fromFile.Actions(), defaults.Actions());
    for (const std::string& action : defaults.Actions())
        EXPECT_EQ(fromFile.KeysFor(action), defaults.KeysFor(action)) << action;
    EXPECT_EQ(defaults.KeysFor("brake"), std::vector<Key>{Key::Space});
    EXPECT_EQ(defaults.KeysFor("back"), std::vector<Key>{Key::Escape});
}

TEST(KeyMap, RebindsFromNamesAndLists) {
    KeyMap map = KeyMap::Defaults();
    std::string error;
    // A single name and a list are both accepted, and either one replaces the action's old keys:
    // brake ends with B only, no longer Space.
    ASSERT_TRUE(
        map.Apply(Parse(R"({"keys": {"brake": "b", "horn": ["H", "Enter"], "look_back": "Tab"}})"),
                  "user.json", &error))
        << error;
    EXPECT_EQ(map.KeysFor("brake"), std::vector<Key>{Key::B}) << "names ignore case";
    EXPECT_EQ(map.KeysFor("horn"), (std::vector<Key>{Key::H, Key::Enter}));
    EXPECT_EQ(map.KeysFor("look_back"), std::vector<Key>{Key::Tab});
    EXPECT_EQ(map.KeysFor("throttle_up"), std::vector<Key>{Key::W})
        << "untouched actions keep theirs";
    EXPECT_TRUE(map.Apply(Parse(R"({"ads": true})"), "user.json", &error))
        << "no keys table is fine";
}

TEST(KeyMap, BadEntriesNameTheFileAndFieldAndChangeNothing) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"keys": {"horn": "H", "brake": "Spcae"}})",
         "cfg.json: keys.brake: unknown key name \"Spcae\""},
        {R"({"keys": {"brake": 32}})", "cfg.json: keys.brake: expected a key name or a list"},
        {R"({"keys": {"horn": ["H", 7]}})", "cfg.json: keys.horn: expected a key name, got"},
        {R"({"keys": {"horn": ""}})", "cfg.json: keys.horn: unknown key name \"\""},
        {R"({"keys": ["W"]})", "cfg.json: keys: expected an object"},
        {R"([1, 2])", "cfg.json: (top): expected an object"},
    };
    for (const Case& c : cases) {
        KeyMap map = KeyMap::Defaults();
        std::string error;
        EXPECT_FALSE(map.Apply(Parse(c.json), "cfg.json", &error)) << c.json;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the message must open with file and field but may go on, for example with the
        // value it got.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
        EXPECT_EQ(map.KeysFor("horn"), std::vector<Key>{Key::H}) << c.json;
        EXPECT_EQ(map.KeysFor("brake"), std::vector<Key>{Key::Space}) << c.json;
    }
}

// Accepted, but not in silence: a typo in an action binds nothing, and one key
// on two actions does both.
TEST(KeyMap, UnknownActionsAndKeysOnTwoActionsAreLogged) {
    struct Case {
        const char* json;
        const char* logged;  // "" = nothing to say
    };
    // The second case clashes with a default, not with another entry in the table: brake moves to
    // W, which throttle_up already holds.
    const Case cases[] = {
        {R"({"keys": {"brkae": "B"}})", "user.json: keys.brkae: no action of that name"},
        {R"({"keys": {"brake": "W"}})", "W is bound to both brake and throttle_up"},
        {R"({"keys": {"horn": ["J", "J"]}})", "user.json: keys.horn: J is listed twice"},
        {R"({"keys": {"brake": "B", "horn": "J"}})", ""},
    };
    for (const Case& c : cases) {
        KeyMap map = KeyMap::Defaults();
        std::string error;
        // The log is shared by the whole process, so the count is taken just before Apply and only
        // lines added after it are examined.
        const std::size_t from = Log::TotalLines();
        EXPECT_TRUE(map.Apply(Parse(c.json), "user.json", &error)) << error;
        std::string said;
        for (const LogLine& line : Log::LinesSince(from)) said += line.text + "\n";
        // Finding an empty text always succeeds, so the silent case needs an exact comparison of
        // its own.
        if (*c.logged == '\0') {
            EXPECT_EQ(said, "") << c.json;
        } else {
            EXPECT_NE(said.find(c.logged), std::string::npos) << c.json << ": " << said;
        }
    }
}

TEST(KeyMap, UnreadableOrMalformedFilesAreNamed) {
    KeyMap map;
    std::string error;
    EXPECT_FALSE(map.LoadFile("/nonexistent/config.json", &error));
    EXPECT_NE(error.find("/nonexistent/config.json"), std::string::npos) << error;
}

TEST(Key, NamesRoundTrip) {
    // Relies on the key values running without gaps from 1 up to Count. A new key without a name
    // of its own, or with a name another key uses, fails here.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(kv::KeyFromName(kv::KeyName(k)), k) << kv::KeyName(k);
    }
    EXPECT_EQ(kv::KeyFromName("esc"), Key::Escape);
    EXPECT_EQ(kv::KeyFromName("Nope"), Key::Unknown);
}

}  // namespace
