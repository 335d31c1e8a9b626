/*
 * Turns a project's JSON into settings, and answers questions about scenes, layers, tags and
 * collisions from them. Each reader checks one key's value, writes into the settings being built
 * and returns an error, or nothing when all went well. fromJson stops at the first error and drops
 * the half-filled settings, so callers get a complete set or a reason. Layer names must be read
 * before the collision matrix, which looks them up. Layers are indices from 0 to layerCount - 1,
 * and the lookups that return a plain int use -1 for not found.
 */
#include "platform/scene/ProjectSettings.h"

#include "platform/scene/JsonFile.h"

#include <algorithm>
#include <charconv>

namespace qf {

namespace {

using Result = std::optional<SceneError>;

// Carries the file's name to each error. It holds a reference, so the string must outlive it.
struct Reader {
    const std::string& file;
    SceneError error(std::string pointer, std::string reason) const {
        return {file, std::move(pointer), std::move(reason)};
    }
};

std::optional<int> decimalLayer(std::string_view text) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" passes, while "12a", " 12" and "" do not.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value >= ProjectSettings::layerCount) return std::nullopt;
    return value;
}

/// A layer given by number, by name, or by its number written as text (object keys).
int layerOf(const ProjectSettings& settings, const Json& value) {
    // Numbers need no name: any index in range is a layer.
    if (value.is_number_integer()) {
        auto v = jsonInteger(value);
        return v && *v >= 0 && *v < ProjectSettings::layerCount ? static_cast<int>(*v) : -1;
    }
    if (!value.is_string()) return -1;
    const auto& text = value.get_ref<const std::string&>();
    // Names win over numbers: if layer 8 is named "5", the text "5" means layer 8.
    if (int named = settings.layerNamed(text); named >= 0) return named;
    return decimalLayer(text).value_or(-1);
}

// Names are added to out as they pass, and each is compared with those already there, so a repeat
// is caught at its second place. A failure leaves the earlier names in out.
Result readNames(const Reader& r, const Json& json, const std::string& key, std::vector<std::string>& out) {
    if (!json.is_array())
        return r.error(pointerStep(key), "expected a list of names, got " + jsonKindName(json));
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& item = json[i];
        if (!item.is_string() || item.get_ref<const std::string&>().empty())
            return r.error(pointerStep(key) + pointerStep(i), "expected a name, got " + jsonKindName(item));
        const auto& name = item.get_ref<const std::string&>();
        if (std::find(out.begin(), out.end(), name) != out.end())
            return r.error(pointerStep(key) + pointerStep(i), "\"" + name + "\" is listed twice");
        out.push_back(name);
    }
    return {};
}

Result readBuildScenes(const Reader& r, const Json& json, ProjectSettings& out) {
    if (auto error = readNames(r, json, "buildScenes", out.buildScenes)) return error;
    for (std::size_t i = 0; i < out.buildScenes.size(); ++i) {
        const std::string& name = out.buildScenes[i];
        if (name.find('/') != std::string::npos)
            return r.error("/buildScenes" + pointerStep(i), "a scene name cannot hold \"/\"");
        // A NUL would end the file's path early; no other control character belongs in a name.
        if (std::any_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            return r.error("/buildScenes" + pointerStep(i), "a scene name cannot hold control characters");
    }
    return {};
}

Result readLayers(const Reader& r, const Json& json, ProjectSettings& out) {
    if (!json.is_object())
        return r.error("/layers", "expected an object of layer names by number, got " + jsonKindName(json));
    for (const auto& [key, name] : json.items()) {
        std::string at = "/layers" + pointerStep(key);
        auto index = decimalLayer(key);
        if (!index) return r.error(at, "a layer number is 0 to 31, got \"" + key + "\"");
        if (!name.is_string() || name.get_ref<const std::string&>().empty())
            return r.error(at, "expected a layer name, got " + jsonKindName(name));
        // Checked before storing, because layerNamed returns the first match and a second layer of
        // that name could not be found by it.
        if (out.layerNamed(name.get_ref<const std::string&>()) >= 0)
            return r.error(at, "layer name \"" + name.get<std::string>() + "\" is used twice");
        out.layers[static_cast<std::size_t>(*index)] = name.get<std::string>();
    }
    return {};
}

// Clears the bit in both rows, so a symmetric matrix stays symmetric and collides gives the same
// answer in either order. For layers 2 and 5 that is bit 5 of row 2 and bit 2 of row 5. Both must
// be in range, since they serve as index and shift.
void ignorePair(ProjectSettings& out, int a, int b) {
    out.collisionMatrix[static_cast<std::size_t>(a)] &= ~(1u << b);
    out.collisionMatrix[static_cast<std::size_t>(b)] &= ~(1u << a);
}

/// {"LAYER": [layers it ignores, or "*" for all of them]}, applied both ways.
Result readCollisionMatrix(const Reader& r, const Json& json, ProjectSettings& out) {
    if (!json.is_object())
        return r.error("/collisionMatrix",
                       "expected an object of ignored layers by layer, got " + jsonKindName(json));
    for (const auto& [key, ignored] : json.items()) {
        std::string at = "/collisionMatrix" + pointerStep(key);
        // Wrapped as JSON text so that a key goes through the same lookup as a list entry: name
        // first, then number.
        int layer = layerOf(out, Json(key));
        if (layer < 0) return r.error(at, "unknown layer \"" + key + "\"");
        if (!ignored.is_array())
            return r.error(at, "expected a list of layers to ignore, got " + jsonKindName(ignored));
        for (std::size_t i = 0; i < ignored.size(); ++i) {
            // Tested before the layer lookup, so "*" means all layers here even if a layer has
            // that name. The layer itself is included.
            if (ignored[i] == "*") {
                for (int other = 0; other < ProjectSettings::layerCount; ++other)
                    ignorePair(out, layer, other);
                continue;
            }
            int other = layerOf(out, ignored[i]);
            if (other < 0) return r.error(at + pointerStep(i), "unknown layer " + ignored[i].dump());
            ignorePair(out, layer, other);
        }
    }
    return {};
}

// Page addresses by name. Each is an absolute address ("scheme://..."), so that nothing the
// opener is handed can read as one of its options.
Result readLinks(const Reader& r, const Json& value, ProjectSettings& out) {
    if (!value.is_object())
        return r.error("/links", "expected an object of addresses, got " + jsonKindName(value));
    for (const auto& [name, address] : value.items()) {
        const std::string at = "/links" + pointerStep(name);
        if (std::find(std::begin(ProjectSettings::linkNames), std::end(ProjectSettings::linkNames), name) ==
            std::end(ProjectSettings::linkNames))
            return r.error(at, "unknown link \"" + name + "\"");
        if (!address.is_string()) return r.error(at, "expected an address, got " + jsonKindName(address));
        const auto& text = address.get_ref<const std::string&>();
        // The order of the tests matters: empty text has no "://" and is refused before front() is
        // called, which needs at least one character. Text that begins with "://" fails too, as
        // its scheme is empty.
        const auto scheme = text.find("://");
        if (scheme == std::string::npos || scheme == 0 || text.front() == '-')
            return r.error(at, "expected an absolute address (scheme://...), got \"" + text + "\"");
        out.links[name] = text;
    }
    return std::nullopt;
}

} // namespace

std::variant<ProjectSettings, SceneError> ProjectSettings::read(const std::filesystem::path& path,
                                                                const std::string& file) {
    // path is what gets opened; file is the name shown in errors.
    auto parsed = readJsonFile(path, file);
    if (auto* error = std::get_if<SceneError>(&parsed)) return *error;
    return fromJson(std::get<Json>(parsed), file);
}

// Keys that are absent keep the defaults of ProjectSettings, but buildScenes must end up with at
// least one entry.
std::variant<ProjectSettings, SceneError> ProjectSettings::fromJson(const Json& json,
                                                                    const std::string& file) {
    Reader r{file};
    if (!json.is_object()) return r.error("", "expected an object, got " + jsonKindName(json));
    ProjectSettings out;
    // Layers first: the collision matrix may name them, whatever order the keys come in.
    if (json.contains("layers"))
        if (auto error = readLayers(r, json["layers"], out)) return *error;
    for (const auto& [key, value] : json.items()) {
        Result error;
        if (key == "appIdentifier") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                error = r.error("/appIdentifier", "expected an identifier, got " + jsonKindName(value));
            else
                out.appIdentifier = value.get<std::string>();
        } else if (key == "buildScenes") {
            error = readBuildScenes(r, value, out);
        } else if (key == "tags") {
            error = readNames(r, value, key, out.tags);
        } else if (key == "collisionMatrix") {
            error = readCollisionMatrix(r, value, out);
        } else if (key == "navigation") {
            error = readNavigationSettings(value, file, out.navigation);
        } else if (key == "links") {
            error = readLinks(r, value, out);
        } else if (key != "layers") {
            // "layers" was read above and is passed over; any other unknown key is an error, so a
            // misspelt one does not go unnoticed.
            error = r.error(pointerStep(key), "unknown key \"" + key + "\"");
        }
        if (error) return *error;
    }
    // Catches an empty list, which readNames accepts.
    if (out.buildScenes.empty()) return r.error("/buildScenes", "the build list needs at least one scene");
    return out;
}

int ProjectSettings::buildIndexOf(std::string_view scene) const {
    for (std::size_t i = 0; i < buildScenes.size(); ++i)
        if (buildScenes[i] == scene) return static_cast<int>(i);
    return -1;
}

int ProjectSettings::layerNamed(std::string_view name) const {
    // Unnamed layers hold an empty string and are skipped, so looking up "" gives -1 and not the
    // first unnamed layer.
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

bool ProjectSettings::knowsTag(std::string_view tag) const {
    // Without a tag list every tag is known.
    return tags.empty() || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool ProjectSettings::collides(int layerA, int layerB) const {
    // Outside the range there is no row to read and no valid shift, so such layers collide with
    // nothing.
    if (layerA < 0 || layerA >= layerCount || layerB < 0 || layerB >= layerCount) return false;
    // Row layerA, bit layerB: after ignorePair(out, 2, 5), row 2 shifted right by 5 ends in a 0
    // bit.
    return (collisionMatrix[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

} // namespace qf
