#include "platform/dx/rm/x_text.h"

#include <charconv>

namespace rm::xtext {
namespace {

// Tokens of the text form: braces, names and numbers; commas and semicolons only separate
// them, and the counts that come first say how many numbers follow.
class Lexer {
  public:
    explicit Lexer(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool AtEnd() {
        Skip();
        return p_ == end_;
    }
    bool Next(char c) {
        Skip();
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }
    bool Name(std::string_view* name) {
        Skip();
        const char* start = p_;
        while (p_ != end_ && (IsLetter(*p_) || (p_ != start && IsDigit(*p_))))
            ++p_;
        *name = std::string_view(start, static_cast<std::size_t>(p_ - start));
        return p_ != start;
    }
    // A name where one may stand, then the opening brace.
    bool Open() {
        std::string_view name;
        Name(&name);
        return Next('{');
    }
    bool Count(std::uint32_t* n) {
        Skip();
        const auto [next, error] = std::from_chars(p_, end_, *n);
        if (error != std::errc() || (next != end_ && (IsLetter(*next) || *next == '.')))
            return false;
        p_ = next;
        return true;
    }
    // A count of items that each take at least `bytes` characters of what is left.
    bool Count(std::uint32_t* n, std::size_t bytes) {
        return Count(n) && *n <= static_cast<std::size_t>(end_ - p_) / bytes;
    }
    bool Index(std::uint32_t limit, std::uint32_t* i) { return Count(i) && *i < limit; }
    bool Real(float* f) {
        Skip();
        const auto [next, error] = std::from_chars(p_, end_, *f);
        if (error != std::errc() || (next != end_ && IsLetter(*next)))
            return false;
        p_ = next;
        return true;
    }
    bool Vectors(std::uint32_t count, std::vector<Vector>* out) {
        out->resize(count);
        for (Vector& v : *out)
            if (!Real(&v.x) || !Real(&v.y) || !Real(&v.z))
                return false;
        return true;
    }
    bool Triangles(std::uint32_t count, std::uint32_t limit, std::vector<std::uint32_t>* out) {
        out->resize(std::size_t{count} * 3);
        for (std::uint32_t f = 0; f < count; ++f) {
            std::uint32_t n = 0;
            if (!Count(&n) || n != 3)
                return false;
            for (int k = 0; k < 3; ++k)
                if (!Index(limit, &(*out)[std::size_t{f} * 3 + k]))
                    return false;
        }
        return true;
    }

  private:
    static bool IsLetter(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    void Skip() {
        while (p_ != end_) {
            const char c = *p_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';') {
                ++p_;
            } else if (c == '#' || (c == '/' && end_ - p_ > 1 && p_[1] == '/')) {
                while (p_ != end_ && *p_ != '\n')
                    ++p_;
            } else {
                return;
            }
        }
    }

    const char* p_;
    const char* end_;
};

bool ReadNormals(Lexer& in, Mesh* mesh) {
    std::uint32_t count = 0, faces = 0;
    return mesh->normals.empty() && in.Open() && in.Count(&count, 6) && count > 0 &&
           in.Vectors(count, &mesh->normals) && in.Count(&faces) &&
           faces == mesh->faces.size() / 3 && in.Triangles(faces, count, &mesh->normalFaces) &&
           in.Next('}');
}

bool ReadTextureCoordinates(Lexer& in, Mesh* mesh) {
    std::uint32_t count = 0;
    if (!mesh->uvs.empty() || !in.Open() || !in.Count(&count) || count != mesh->positions.size())
        return false;
    mesh->uvs.resize(std::size_t{count} * 2);
    for (float& f : mesh->uvs)
        if (!in.Real(&f))
            return false;
    return in.Next('}');
}

// Plain materials only: a texture or a reference to a material defined elsewhere is the
// generic importer's.
bool ReadMaterialList(Lexer& in, Mesh* mesh) {
    std::uint32_t materials = 0, indices = 0;
    const std::size_t faces = mesh->faces.size() / 3;
    if (!mesh->materials.empty() || !in.Open() || !in.Count(&materials, 8) || materials == 0 ||
        !in.Count(&indices) || (indices != faces && indices != 1))
        return false;
    mesh->faceMaterials.resize(faces);
    for (std::uint32_t i = 0; i < indices; ++i)
        if (!in.Index(materials, &mesh->faceMaterials[i]))
            return false;
    for (std::size_t i = indices; i < faces; ++i)
        mesh->faceMaterials[i] = mesh->faceMaterials[0];
    mesh->materials.resize(materials);
    for (Material& m : mesh->materials) {
        std::string_view word;
        float power = 0, ignored = 0;
        if (!in.Name(&word) || word != "Material" || !in.Open() || !in.Real(&m.r) ||
            !in.Real(&m.g) || !in.Real(&m.b) || !in.Real(&m.a) || !in.Real(&power))
            return false;
        for (int k = 0; k < 6; ++k)  // specular and emissive colours
            if (!in.Real(&ignored))
                return false;
        if (!in.Next('}'))
            return false;
    }
    return in.Next('}');
}

bool ReadMesh(Lexer& in, Mesh* mesh) {
    std::uint32_t vertices = 0, faces = 0;
    if (!in.Open() || !in.Count(&vertices, 6) || vertices == 0 ||
        !in.Vectors(vertices, &mesh->positions) || !in.Count(&faces, 8) || faces == 0 ||
        !in.Triangles(faces, vertices, &mesh->faces))
        return false;
    while (!in.Next('}')) {
        std::string_view child;
        if (!in.Name(&child))
            return false;
        bool read = false;
        if (child == "MeshNormals")
            read = ReadNormals(in, mesh);
        else if (child == "MeshTextureCoords")
            read = ReadTextureCoordinates(in, mesh);
        else if (child == "MeshMaterialList")
            read = ReadMaterialList(in, mesh);
        if (!read)
            return false;
    }
    // Without normals the generic importer makes them.
    return !mesh->normals.empty();
}

}  // namespace

bool Parse(std::string_view text, Mesh* mesh) {
    // "xof ", the version, "txt ", the float size.
    if (text.size() < 16 || text.substr(0, 4) != "xof " || text.substr(8, 4) != "txt " ||
        (text.substr(12, 4) != "0032" && text.substr(12, 4) != "0064"))
        return false;
    Lexer in(text.substr(16));
    std::string_view word;
    *mesh = Mesh{};
    return in.Name(&word) && word == "Mesh" && ReadMesh(in, mesh) && in.AtEnd();
}

}  // namespace rm::xtext
