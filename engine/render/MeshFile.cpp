/*
 * Turns mesh text into a MeshData and mesh files into shared meshes. LoadMesh tries its cache,
 * then goes through ReadMeshFile to ParseMeshText, which feeds a Parser one line at a time and
 * calls Finish after the last. The line methods check and collect the file's separate lists of
 * positions, uvs, normals and faces; Finish joins them into vertices that need a single index. The
 * first bad line ends the parse, and its message travels up in the caller's error string.
 */
#include "engine/render/MeshFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <vector>

#include "engine/base/DecimalText.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// One face corner as zero-based indices into the parser's lists; -1 marks a uv or normal the file
// left out. The ordering lets Finish use it as a map key.
struct Corner {
    int position = -1;
    int uv = -1;
    int normal = -1;
    auto operator<=>(const Corner&) const = default;
};

// The words are views into the line's own text, so they must not outlive it. A carriage return
// counts as a blank, which makes files with Windows line ends parse alike.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Joins message parts by appending (GCC 12 at -O3 warns falsely about chains of string additions).
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

// A finite number: "nan" and "inf" read as numbers but place nothing anywhere.
bool ParseFloat(std::string_view word, float& value) {
    return ParseDecimal(word, value) && std::isfinite(value);
}

// An OBJ index: 1-based, or negative from the end of what was read so far.
bool ParseIndex(std::string_view word, int count, int& index) {
    int raw = 0;
    auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), raw);
    if (err != std::errc() || end != word.data() + word.size() || raw == 0) return false;
    // With 4 entries read so far, "1" gives 0 and "-1" gives 3, while "5" and "-5" land outside
    // the range and are refused.
    index = raw > 0 ? raw - 1 : count + raw;
    return index >= 0 && index < count;
}

class Parser {
public:
    // Both arguments are kept by reference and must outlive the parser.
    Parser(const std::string& name, std::string& error) : _name(name), _error(error) {}

    bool Line(std::string_view line, int number) {
        _line = number;
        const size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) return true;
        const std::string_view kind = w[0];
        if (kind == "v") return Vertex(w);
        if (kind == "vt")
            return Vector(w, 2, 3, "two texture coordinates", [this](const float* f) {
                _uvs.push_back({f[0], 1.0f - f[1]});  // OBJ's v runs upwards; ours from the top row
            });
        if (kind == "vn")
            return Vector(w, 3, 3, "three normal components", [this](const float* f) {
                _normals.push_back({f[0], f[1], f[2]});
            });
        if (kind == "vm")
            return Vector(w, 3, 3, "three morph target coordinates", [this](const float* f) {
                _morph.push_back({f[0], f[1], f[2]});
            });
        if (kind == "f") return Face(w);
        if (kind == "o" || kind == "g" || kind == "s" || kind == "usemtl" || kind == "mtllib") return true;
        return Fail(Join({"unknown line \"", kind, "\"; expected v, vt, vn, vm, f, o, g, s or a comment"}));
    }

    std::optional<MeshData> Finish() {
        // These errors concern the whole file, so Fail is to leave out the line number.
        _line = 0;
        if (_faces.empty()) {
            Fail("no faces");
            return std::nullopt;
        }
        // The nth vm belongs to the nth v. The counts can be compared only at the end, as the two
        // kinds of line may come in any order; the lookup by position index below relies on them
        // being equal.
        if (!_morph.empty() && _morph.size() != _positions.size()) {
            Fail(Join({"the morph target has ", std::to_string(_morph.size()), " vm lines for ",
                       std::to_string(_positions.size()), " vertices; expected one per v"}));
            return std::nullopt;
        }
        MeshData mesh;
        // Corners with the same position, uv and normal become one vertex; a position used with
        // two different normals becomes two.
        std::map<Corner, uint32_t> shared;
        bool allHaveNormals = true;
        for (const auto& face : _faces) {
            for (const Corner& c : face) allHaveNormals = allHaveNormals && c.normal >= 0;
        }
        for (const auto& face : _faces) {
            std::vector<uint32_t> ids;
            for (const Corner& c : face) {
                // The candidate id is the index the next vertex would get. Every array in use
                // grows by one in the block below, so they stay in step with the ids.
                auto [it, fresh] = shared.try_emplace(c, static_cast<uint32_t>(mesh.positions.size()));
                if (fresh) {
                    mesh.positions.push_back(_positions[c.position]);
                    // The upward normal is only a placeholder that keeps the arrays equally long:
                    // a single corner without a normal sends the whole mesh through Facet, which
                    // replaces them all.
                    mesh.normals.push_back(c.normal >= 0 ? _normals[c.normal] : glm::vec3(0, 1, 0));
                    mesh.uvs.push_back(c.uv >= 0 ? _uvs[c.uv] : glm::vec2(0));
                    if (_hasColors) mesh.colors.push_back(_colors[c.position]);
                    // The file gives the morphed vertex's full position, whereas MeshData holds
                    // offsets.
                    if (!_morph.empty())
                        mesh.morphPositions.push_back(_morph[c.position] - _positions[c.position]);
                }
                ids.push_back(it->second);
            }
            // A fan around the first corner, keeping the face's winding: corners 0 1 2 3 give
            // triangles 0 1 2 and 0 2 3.
            for (size_t k = 1; k + 1 < ids.size(); ++k)
                mesh.indices.insert(mesh.indices.end(), {ids[0], ids[k], ids[k + 1]});
        }
        // Without normals the low-poly look is the natural one: one normal per face.
        if (!allHaveNormals) {
            mesh = Facet(mesh);
        } else if (!mesh.morphPositions.empty()) {
            RecomputeMorphNormals(mesh);
        }
        return mesh;
    }

private:
    template <typename Store>
    bool Vector(const std::vector<std::string_view>& w, size_t least, size_t most, const char* expected,
                Store store) {
        float f[3] = {0, 0, 0};
        // The first word is the line's kind and is not counted. The upper limit also keeps the
        // values within f.
        if (w.size() - 1 < least || w.size() - 1 > most) return Fail(Join({"expected ", expected}));
        for (size_t i = 1; i < w.size(); ++i) {
            if (!ParseFloat(w[i], f[i - 1])) return Fail(Join({"\"", w[i], "\" is not a finite number"}));
        }
        store(f);
        return true;
    }

    bool Vertex(const std::vector<std::string_view>& w) {
        if (w.size() != 4 && w.size() != 7)
            return Fail("expected three coordinates, optionally followed by r g b");
        float f[6];
        for (size_t i = 1; i < w.size(); ++i) {
            if (!ParseFloat(w[i], f[i - 1])) return Fail(Join({"\"", w[i], "\" is not a finite number"}));
        }
        if (w.size() == 7) {
            // The first vertex settles whether the mesh has colours. Either kind of mixture is
            // refused, so _colors is empty or exactly as long as _positions, and a position index
            // serves for both.
            if (!_positions.empty() && !_hasColors)
                return Fail("a colour on one vertex needs a colour on every vertex");
            _hasColors = true;
            _colors.push_back({f[3], f[4], f[5], 1});
        } else if (_hasColors) {
            return Fail("a colour on one vertex needs a colour on every vertex");
        }
        _positions.push_back({f[0], f[1], f[2]});
        return true;
    }

    bool Face(const std::vector<std::string_view>& w) {
        if (w.size() < 4) return Fail("a face needs at least three corners");
        std::vector<Corner> face;
        for (size_t i = 1; i < w.size(); ++i) {
            Corner c;
            std::string_view parts[3];
            int count = 0;
            size_t start = 0;
            // The end of the word closes a part just as a slash does: "3//7" splits into "3", an
            // empty part and "7", and "3" into one part.
            for (size_t k = 0; k <= w[i].size() && count < 3; ++k) {
                if (k == w[i].size() || w[i][k] == '/') {
                    parts[count++] = w[i].substr(start, k - start);
                    start = k + 1;
                }
            }
            const std::string corner(w[i]);
            if (!ParseIndex(parts[0], int(_positions.size()), c.position)) {
                return Fail(Join({"corner \"", corner, "\" refers to no vertex read so far"}));
            }
            // An empty part, as in "3//7", is allowed and leaves the index at -1.
            if (count > 1 && !parts[1].empty() && !ParseIndex(parts[1], int(_uvs.size()), c.uv)) {
                return Fail(Join({"corner \"", corner, "\" refers to no texture coordinate read so far"}));
            }
            if (count > 2 && !parts[2].empty() && !ParseIndex(parts[2], int(_normals.size()), c.normal)) {
                return Fail(Join({"corner \"", corner, "\" refers to no normal read so far"}));
            }
            face.push_back(c);
        }
        _faces.push_back(std::move(face));
        return true;
    }

    // Always returns false, so that callers can report and give up in one statement.
    bool Fail(const std::string& what) {
        // Built by appending: GCC 12 at -O3 warns falsely about chains of string additions.
        _error = _name;
        if (_line > 0) _error.append(":").append(std::to_string(_line));
        _error.append(": ").append(what);
        return false;
    }

    const std::string& _name;
    std::string& _error;
    int _line = 0;
    bool _hasColors = false;
    std::vector<glm::vec3> _positions;
    std::vector<Color> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec3> _morph;
    std::vector<std::vector<Corner>> _faces;
};

}  // namespace

std::optional<MeshData> ParseMeshText(std::string_view text, const std::string& name, std::string& error) {
    Parser parser(name, error);
    int number = 0;
    size_t start = 0;
    // The last line needs no newline. Empty text, or text ending in a newline, yields one more
    // blank line, which the parser accepts.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (!parser.Line(text.substr(start, end - start), ++number)) return std::nullopt;
        start = end + 1;
    }
    return parser.Finish();
}

std::optional<MeshData> ReadMeshFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the mesh file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The temporary string lasts until the call returns, and the result holds no views into it.
    return ParseMeshText(text.str(), path, error);
}

std::shared_ptr<const Mesh> LoadMesh(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    // Keyed by the path exactly as given. Cached meshes are held for the rest of the run; a failed
    // load is not stored, so the next call tries the file again.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string error;
    std::optional<MeshData> data = ReadMeshFile(path, error);
    if (!data) {
        Log::Error("Mesh " + error);
        return nullptr;
    }
    auto mesh = std::make_shared<const Mesh>(path, std::move(*data));
    cache.emplace(path, mesh);
    return mesh;
}

}  // namespace engine
