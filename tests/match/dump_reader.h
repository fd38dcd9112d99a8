#pragma once
// Reads the driver's dump lines back, so a script's tests can ask what an object showed at
// each dump: a small JSON reader and accessors for the fields the dump writes.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rf::test {

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<Json> array;
    std::map<std::string, Json> object;

    /// The member `key`, or a null value when absent (never throws).
    const Json& operator[](const std::string& key) const;
    bool has(const std::string& key) const { return object.count(key) > 0; }
};

/// Parses one JSON document; false on malformed text.
bool parse_json(const std::string& text, Json& out);

/// One dump of the game's state.
class Dump {
public:
    explicit Dump(Json root) : root_(std::move(root)) {}
    int scene() const { return int(root_["scene"]["index"].number); }
    double time_scale() const { return root_["time_scale"].number; }
    double time() const { return root_["time"].number; }
    /// The object whose path is `path` (or whose path ends in "/" + path), or a null value.
    const Json& object(const std::string& path) const;
    bool active(const std::string& path) const { return object(path)["active"].boolean; }
    std::string text(const std::string& path) const { return object(path)["text"].string; }
    std::string sprite(const std::string& path) const { return object(path)["sprite"].string; }
    bool interactable(const std::string& path) const { return object(path)["interactable"].boolean; }
    double value(const std::string& path) const { return object(path)["value"].number; }
    /// The store's integer under `key`, or `fallback` when absent.
    int store_int(const std::string& key, int fallback = 0) const;
    const Json& session() const { return root_["session"]; }
    std::vector<std::string> log() const;
    const Json& root() const { return root_; }

private:
    Json root_;
};

/// Splits a driver's output into dumps; lines that are not JSON are skipped.
std::vector<Dump> read_dumps(const std::string& output);

}  // namespace rf::test
