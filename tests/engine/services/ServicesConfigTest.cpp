/*
 * Checks how service settings are read from JSON, refused when bad, and layered from two
 * directories. Single documents go through Doc into Apply, where a refusal must name the field and
 * leave the defaults standing. Whole directories go through LoadServicesConfig, first with
 * temporary ones and then with the content directory itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Value.h"
#include "engine/services/ServicesConfig.h"
#include "support/RunProgram.h"

namespace kv {
namespace {

// Wraps the given object under the "services" key, and fails the test if the text does not parse,
// so a broken case is not mistaken for a refused one.
Value Doc(const std::string& services) {
    std::string error;
    Value v = Value::ParseJson("{\"services\": " + services + "}", &error);
    EXPECT_EQ(error, "");
    return v;
}

TEST(ServicesConfig, BadValuesAreRefusedNamingTheFieldAndChangeNothing) {
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"applicationKey": "ABCDEF123"})", "services.applicationKey"},
        {R"({"applicationKey": "12345"})", "services.applicationKey"},
        {R"({"storePagePrefix": "file:///etc/passwd"})", "services.storePagePrefix"},
        {R"({"makerPage": "https://a b"})", "services.makerPage"},
        {R"({"probeAddress": "ftp://127.0.0.1/"})", "services.probeAddress"},
        {R"({"rewardedSeconds": -1})", "services.rewardedSeconds"},
        {R"({"interstitials": "yes"})", "services.interstitials"},
        {R"({"probeTimeoutMs": 0})", "services.probeTimeoutMs"},
        {R"({"colour": 1})", "services.colour"},
    };
    for (const Case& c : cases) {
        // A fresh config for each case keeps one refusal from hiding what another changed.
        ServicesConfig config;
        std::string error;
        EXPECT_FALSE(config.Apply(Doc(c.json), "cfg.json", &error)) << c.json;
        EXPECT_NE(error.find(std::string("cfg.json: ") + c.field), std::string::npos) << error;
        EXPECT_EQ(config.applicationKey, ServicesConfig().applicationKey);
        EXPECT_TRUE(config.interstitials);
    }
}

TEST(ServicesConfig, ThePlayersFileOverridesTheGamesOne) {
    const std::string content = testing::MakeTempDir(), data = testing::MakeTempDir();
    std::ofstream(content + "/config.json")
        << R"({"services": {"applicationKey": "0a1b2c3d4", "rewardedSeconds": 4, "packageName": "p"}})";
    std::ofstream(data + "/config.json")
        << R"({"services": {"interstitials": false, "rewardedSeconds": 2}})";
    // The files merge field by field: rewardedSeconds is 4 in the first and 2 in the second and
    // ends as 2, while the key and the package name, set only in the first, survive.
    const ServicesConfig c = LoadServicesConfig(content, data);
    EXPECT_EQ(c.applicationKey, "0a1b2c3d4");
    EXPECT_EQ(c.packageName, "p");
    EXPECT_FALSE(c.interstitials);
    EXPECT_DOUBLE_EQ(c.rewardedSeconds, 2);
    std::filesystem::remove_all(content);
    std::filesystem::remove_all(data);
}

TEST(ServicesConfig, OurOwnConfigIsValid) {
    const ServicesConfig c = LoadServicesConfig(KV_CONTENT_DIR, "");
    EXPECT_EQ(c.applicationKey.size(), 9u);
    EXPECT_TRUE(IsWebAddress(c.storePagePrefix));
    EXPECT_TRUE(IsWebAddress(c.makerPage));
}

}  // namespace
}  // namespace kv
