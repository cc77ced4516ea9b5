/*
 * Reads service and accessibility settings out of JSON documents and holds the set in force for
 * the process. LoadServicesConfig starts from the defaults and runs each config.json through
 * ApplyFile, the content one first, so values from the data directory win field by field. A
 * section is applied to a copy that replaces the settings only after its last member has passed,
 * so it takes effect whole or not at all. Loading does not install the result: Current() returns
 * the earlier settings until SetCurrent is called.
 */
#include "engine/services/ServicesConfig.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Value.h"

namespace kv {

bool IsWebAddress(std::string_view a) {
    const bool scheme = a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0;
    if (!scheme || a.size() > 2048) return false;
    const std::size_t hostStart = a.find("//") + 2;
    if (hostStart >= a.size() || a[hostStart] == '/') return false;
    // Where char is signed, bytes from 0x80 up are negative and would be taken for control
    // characters; the cast lets them pass.
    for (char c : a)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

namespace {

bool IsHexKey(const std::string& key) {
    if (key.size() != 9) return false;
    for (char c : key)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    return true;
}

}  // namespace

// A document without the section is a success and changes nothing. On failure the message is
// written without a null check, so error must point to a string. The first bad member ends the
// call, so one message names one field.
bool ServicesConfig::Apply(const Value& config, std::string_view source, std::string* error) {
    const Value* section = config.Find("services");
    if (!section) return true;
    auto fail = [&](const std::string& field, const std::string& what) {
        *error = std::string(source) + ": services." + field + ": " + what;
        return false;
    };
    if (!section->IsObject()) return fail("", "expected an object");
    ServicesConfig next = *this;
    for (const Value::Member& member : section->AsObject()) {
        // Plain names, not a structured binding: the lambdas below capture them.
        const std::string& key = member.first;
        const Value& v = member.second;
        auto text = [&](std::string* out) {
            if (!v.IsString())
                return fail(key, std::string("expected a string, got ") + v.KindName());
            *out = v.AsString();
            return true;
        };
        // text() has already stored the string when it is tested here; that does no harm, because
        // a failed check drops next as a whole.
        auto address = [&](std::string* out, bool allowEmpty) {
            if (!text(out)) return false;
            if ((allowEmpty && out->empty()) || IsWebAddress(*out)) return true;
            return fail(key, "not an http or https address: " + *out);
        };
        auto seconds = [&](double* out) {
            if (!v.IsNumber() || v.AsDouble() < 0 || v.AsDouble() > 600)
                return fail(key, "expected seconds from 0 to 600");
            *out = v.AsDouble();
            return true;
        };
        auto flag = [&](bool* out) {
            if (!v.IsBool())
                return fail(key, std::string("expected true or false, got ") + v.KindName());
            *out = v.AsBool();
            return true;
        };
        bool ok = true;
        if (key == "applicationKey") {
            ok = text(&next.applicationKey) &&
                 (IsHexKey(next.applicationKey) ||
                  fail(key, "expected 9 lowercase hexadecimal characters"));
        } else if (key == "packageName") {
            ok = text(&next.packageName);
        } else if (key == "storePagePrefix") {
            ok = address(&next.storePagePrefix, true);
        } else if (key == "makerPage") {
            ok = address(&next.makerPage, true);
        } else if (key == "probeAddress") {
            ok = address(&next.probeAddress, false);
        } else if (key == "probeTimeoutMs") {
            ok = (v.IsInt() && v.AsInt() > 0 && v.AsInt() <= 10000) ||
                 fail(key, "expected 1 to 10000 ms");
            // The range was tested on the wide value first, so the narrowing to int cannot change
            // it.
            if (ok) next.probeTimeoutMs = static_cast<int>(v.AsInt());
        } else if (key == "interstitialLoadSeconds") {
            ok = seconds(&next.interstitialLoadSeconds);
        } else if (key == "interstitialSeconds") {
            ok = seconds(&next.interstitialSeconds);
        } else if (key == "rewardedSeconds") {
            ok = seconds(&next.rewardedSeconds);
        } else if (key == "interstitials") {
            ok = flag(&next.interstitials);
        } else if (key == "rewardedAvailable") {
            ok = flag(&next.rewardedAvailable);
        } else if (key == "opener") {
            ok = text(&next.opener) && (!next.opener.empty() || fail(key, "empty"));
        } else {
            // An unknown name fails the whole section, so a misspelt setting is reported instead
            // of silently keeping its old value.
            ok = fail(key, "unknown setting");
        }
        if (!ok) return false;
    }
    *this = next;
    return true;
}

bool ServicesConfig::ApplyAccessibility(const Value& config, std::string_view source,
                                        std::string* error) {
    const Value* section = config.Find("accessibility");
    if (!section) return true;
    auto fail = [&](const std::string& field, const std::string& what) {
        *error = std::string(source) + ": accessibility" + (field.empty() ? "" : "." + field) +
                 ": " + what;
        return false;
    };
    if (!section->IsObject())
        return fail("", std::string("expected an object, got ") + section->KindName());
    // ApplyFile calls this after Apply, so the copy already holds any services values that Apply
    // accepted, and storing it back keeps them.
    ServicesConfig next = *this;
    for (const auto& [key, v] : section->AsObject()) {
        if (key == "signal_shapes") {
            if (!v.IsBool()) return fail(key, "expected true or false, got " + v.ToJson());
            next.signalShapes = v.AsBool();
        } else {
            return fail(key, "unknown setting (known: signal_shapes)");
        }
    }
    *this = next;
    return true;
}

namespace {
// A missing file is normal and is not logged; one that is refused or does not parse leaves config
// untouched. The two sections are applied by separate calls, so a bad one is logged and the other
// still counts.
void ApplyFile(const std::filesystem::path& path, ServicesConfig* config) {
    std::string text, error;
    switch (ReadRegularFile(path, kMaxConfigBytes, &text, &error)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Refused:
            Log::Error(error + " (services keep their settings)");
            return;
        case ReadResult::Ok:
            break;
    }
    const Value doc = Value::ParseJson(text, &error);
    if (!error.empty()) {
        Log::Error(path.string() + ": " + error + " (services keep their settings)");
        return;
    }
    if (!config->Apply(doc, path.string(), &error)) Log::Error(error + " (ignored)");
    error.clear();
    if (!config->ApplyAccessibility(doc, path.string(), &error))
        Log::Error(error + " (ignored: accessibility stays as it was)");
}
}  // namespace

namespace {
// The static is built on the first call, so reading the settings before anything was set yields
// the defaults.
ServicesConfig& CurrentConfig() {
    static ServicesConfig config;
    return config;
}
}  // namespace

// The reference is to the one shared object, so a caller that holds on to it sees the values
// change at the next SetCurrent.
const ServicesConfig& ServicesConfig::Current() {
    return CurrentConfig();
}
void ServicesConfig::SetCurrent(const ServicesConfig& config) {
    CurrentConfig() = config;
}

// If the content file sets probeTimeoutMs to 3000 and the player's file sets only makerPage, the
// result has both. An empty directory path skips its file.
ServicesConfig LoadServicesConfig(const std::filesystem::path& contentDir,
                                  const std::filesystem::path& dataDir) {
    ServicesConfig config;
    if (!contentDir.empty()) ApplyFile(contentDir / "config.json", &config);
    if (!dataDir.empty()) ApplyFile(dataDir / "config.json", &config);
    return config;
}

}  // namespace kv
