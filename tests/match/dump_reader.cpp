/*
 * Turns the text of a run into a tree of Json values and answers questions about that tree.
 * read_dumps takes the output line by line and hands lines that open with a brace to parse_json,
 * which runs one Parser over the text and accepts it when a single value fills it. Each parsed
 * root is then moved into a Dump, whose accessors walk down from it by key. A lookup that finds
 * nothing yields one shared null value, so chained lookups need no checks and end in zero, false
 * or an empty string.
 */
#include "match/dump_reader.h"

#include <cstdlib>
#include <sstream>

namespace rf::test {
namespace {

// Has static lifetime, so lookups can return it by reference. Its own object map is empty, so
// indexing it leads back here.
const Json kNull{};

// A cursor `i` over text it only borrows, so the text must outlive it. After a false from string()
// or value(), the cursor and the output may be left half-way and the whole parse has to be given
// up.
struct Parser {
    const std::string& s;
    std::size_t i = 0;

    void skip() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
    }
    bool literal(const char* word) {
        std::string w(word);
        // A miss leaves `i` where it was, which lets value() try one word after another. Near the
        // end of the text compare() uses the shorter rest, so "tru" simply differs from "true".
        if (s.compare(i, w.size(), w) != 0) return false;
        i += w.size();
        return true;
    }
    bool string(std::string& out) {
        if (i >= s.size() || s[i] != '"') return false;
        ++i;
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= s.size()) return false;
            char e = s[i++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (i + 4 > s.size()) return false;
                    unsigned code = unsigned(std::strtoul(s.substr(i, 4).c_str(), nullptr, 16));
                    i += 4;
                    // Enough for the dump: code points of the basic plane as UTF-8.
                    if (code < 0x80) {
                        out += char(code);
                    } else if (code < 0x800) {
                        // Two bytes: 0xE9 gives 0xC3 0xA9.
                        out += char(0xC0 | (code >> 6));
                        out += char(0x80 | (code & 0x3F));
                    } else {
                        // Three bytes: 0x20AC gives 0xE2 0x82 0xAC.
                        out += char(0xE0 | (code >> 12));
                        out += char(0x80 | ((code >> 6) & 0x3F));
                        out += char(0x80 | (code & 0x3F));
                    }
                    break;
                }
                // Covers the quote, the backslash and the slash, which stand for themselves after
                // a backslash.
                default: out += e; break;
            }
        }
        // The loop also stops at the end of the text, and there the closing quote is absent.
        if (i >= s.size()) return false;
        ++i;
        return true;
    }
    bool value(Json& out) {
        skip();
        if (i >= s.size()) return false;
        char c = s[i];
        if (c == '{') {
            out.kind = Json::Kind::Object;
            ++i;
            skip();
            // The empty object is settled before the loop, because the loop insists on a key. For
            // the same reason a comma just before the closing brace is malformed.
            if (i < s.size() && s[i] == '}') return ++i, true;
            while (true) {
                skip();
                std::string key;
                if (!string(key)) return false;
                skip();
                if (i >= s.size() || s[i] != ':') return false;
                ++i;
                if (!value(out.object[key])) return false;
                skip();
                if (i < s.size() && s[i] == ',') { ++i; continue; }
                if (i < s.size() && s[i] == '}') return ++i, true;
                return false;
            }
        }
        if (c == '[') {
            out.kind = Json::Kind::Array;
            ++i;
            skip();
            if (i < s.size() && s[i] == ']') return ++i, true;
            while (true) {
                // The element is parsed in place. The reference stays valid because nested values
                // grow their own arrays, not this one.
                out.array.emplace_back();
                if (!value(out.array.back())) return false;
                skip();
                if (i < s.size() && s[i] == ',') { ++i; continue; }
                if (i < s.size() && s[i] == ']') return ++i, true;
                return false;
            }
        }
        if (c == '"') {
            out.kind = Json::Kind::String;
            return string(out.string);
        }
        if (literal("true")) { out.kind = Json::Kind::Bool; out.boolean = true; return true; }
        if (literal("false")) { out.kind = Json::Kind::Bool; return true; }
        // `kind` already starts as Null, so nothing needs setting.
        if (literal("null")) return true;
        char* end = nullptr;
        out.number = std::strtod(s.c_str() + i, &end);
        // strtod leaves `end` at the start when it finds no number, which also rejects stray
        // characters such as a bracket after a comma.
        if (end == s.c_str() + i) return false;
        out.kind = Json::Kind::Number;
        i = std::size_t(end - s.c_str());
        return true;
    }
};

}  // namespace

const Json& Json::operator[](const std::string& key) const {
    auto it = object.find(key);
    return it == object.end() ? kNull : it->second;
}

bool parse_json(const std::string& text, Json& out) {
    Parser p{text};
    if (!p.value(out)) return false;
    p.skip();
    return p.i == text.size();
}

// A suffix counts only at a slash: "Step1" finds "GameTutorial/Step1" but not "BigStep1". The
// first match in dump order wins, whether whole path or suffix.
const Json& Dump::object(const std::string& path) const {
    for (const auto& o : root_["objects"].array) {
        const std::string& p = o["path"].string;
        if (p == path) return o;
        if (p.size() > path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
            p[p.size() - path.size() - 1] == '/')
            return o;
    }
    return kNull;
}

int Dump::store_int(const std::string& key, int fallback) const {
    const Json& v = root_["store"][key];
    return v.kind == Json::Kind::Number ? int(v.number) : fallback;
}

std::vector<std::string> Dump::log() const {
    std::vector<std::string> out;
    for (const auto& line : root_["log"].array) out.push_back(line.string);
    return out;
}

std::vector<Dump> read_dumps(const std::string& output) {
    std::vector<Dump> dumps;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        Json root;
        if (!line.empty() && line[0] == '{' && parse_json(line, root)) dumps.emplace_back(std::move(root));
    }
    return dumps;
}

}  // namespace rf::test
