#pragma once
// A direct reader for the plain text .x files the programs ship: one mesh of triangles with
// its normals, optional texture coordinates and a material list of plain materials. Reading
// one takes a small part of what the generic importer spends on it; any other content
// (binary or compressed files, frames, templates, references, textures, polygons, other
// data objects, counts that do not agree) is left to that importer, so a file either
// reads here exactly as it would there or not at all.
#include <cstdint>
#include <string_view>
#include <vector>

namespace rm::xtext {

struct Vector {
    float x, y, z;
};

struct Material {
    float r, g, b, a;  // the face colour
};

struct Mesh {
    std::vector<Vector> positions;
    std::vector<std::uint32_t> faces;  // three position indices a triangle
    std::vector<Vector> normals;
    std::vector<std::uint32_t> normalFaces;  // three normal indices a triangle
    std::vector<float> uvs;                  // u, v per position; empty when none
    std::vector<Material> materials;         // empty: no material list
    std::vector<std::uint32_t> faceMaterials;  // one per triangle when materials are given
};

// True when the text is such a file and *mesh holds it.
bool Parse(std::string_view text, Mesh* mesh);

}  // namespace rm::xtext
