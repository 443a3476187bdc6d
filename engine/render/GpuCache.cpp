/*
 * Keeps one GPU copy per mesh or texture id and stamps it with the frame number at each request,
 * so that EndFrame can drop the idle ones. A mesh is uploaded once, in Buffers, while a texture is
 * compared by version and only its changed rows go again. A texture can instead be filled in
 * slices by UploadAhead, with filledRows marking progress until the copy is whole. Calls that
 * make, fill or delete copies need the GL table loaded and the owning context current.
 */
#include "engine/render/GpuCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Interleaved: position 3, normal 3, uv 2, colour 4, morph position 3, morph normal 3.
constexpr int floatsPerVertex = 18;

// Leaves the texture bound, which the constructor relies on when it fills its pixel straight
// after. Neither filter uses mipmaps: only level 0 is filled here, and with GL's default minifying
// filter such a texture would be incomplete.
void SetTextureParameters(GLuint name, TextureFormat format, TextureFilter filter) {
    gl::BindTexture(GL_TEXTURE_2D, name);
    const GLint f = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (format == TextureFormat::Alpha8) {
        // One channel read as white with that alpha.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

void Upload(const Texture& texture) {
    // GL by default expects each row to start on a 4-byte boundary. These pixels are packed
    // tightly, so a one-byte row 5 pixels wide would be read as 8 bytes and the image would shear.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgba = texture.Format() == TextureFormat::Rgba8;
    gl::TexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, texture.Width(), texture.Height(), 0,
                   rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, texture.Pixels().data());
}

void UploadRows(const Texture& texture, int first, int end) {
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgba = texture.Format() == TextureFormat::Rgba8;
    // Whole rows are skipped: row 10 of a 256-wide RGBA texture starts at byte 10 × 256 × 4 =
    // 10240. The row at `end` is not sent.
    const size_t offset = size_t(first) * size_t(texture.Width()) * size_t(texture.BytesPerPixel());
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), end - first, rgba ? GL_RGBA : GL_RED,
                      GL_UNSIGNED_BYTE, texture.Pixels().data() + offset);
}

}  // namespace

GpuCache::GpuCache() {
    gl::GenTextures(1, &_white);
    SetTextureParameters(_white, TextureFormat::Rgba8, TextureFilter::Nearest);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

// The context that made the copies must be current here. After Abandon the maps are empty and
// _white is 0, so no GL call is made.
GpuCache::~GpuCache() {
    for (auto& [id, b] : _meshes) {
        gl::DeleteVertexArrays(1, &b.vertexArray);
        gl::DeleteBuffers(1, &b.vertexBuffer);
        gl::DeleteBuffers(1, &b.indexBuffer);
    }
    for (auto& [id, t] : _textures) gl::DeleteTextures(1, &t.name);
    if (_white) gl::DeleteTextures(1, &_white);
}

void GpuCache::Abandon() {
    _meshes.clear();
    _textures.clear();
    _white = 0;
}

const GpuCache::MeshBuffers& GpuCache::Buffers(const Mesh& mesh) {
    // Finds or creates the entry in one lookup. The reference handed back stays valid while other
    // meshes are added, until EndFrame or Abandon removes this entry.
    auto [it, fresh] = _meshes.try_emplace(mesh.Id());
    MeshBuffers& b = it->second;
    b.lastFrame = _frame;
    if (!fresh) return b;

    const MeshData& d = mesh.Data();
    // Arrays that disagree would be read past their ends: such a mesh draws nothing, said once.
    if (const std::string problem = d.Validate(); !problem.empty()) {
        Log::Error("Mesh \"" + mesh.Name() + "\" cannot be drawn: " + problem);
        // The entry stays in the map with indexCount 0, so later calls return it early without
        // checking or logging again, for as long as it is kept.
        return b;
    }
    std::vector<float> vertices;
    vertices.reserve(d.positions.size() * floatsPerVertex);
    for (size_t i = 0; i < d.positions.size(); ++i) {
        // Optional arrays that are absent get neutral values, so every mesh shares one vertex
        // layout. Normals are not optional: Validate has already required one per position.
        const Color c = d.colors.empty() ? Color::White() : d.colors[i];
        const glm::vec2 uv = d.uvs.empty() ? glm::vec2(0) : d.uvs[i];
        const glm::vec3 mp = d.morphPositions.empty() ? glm::vec3(0) : d.morphPositions[i];
        const glm::vec3 mn = d.morphNormals.empty() ? glm::vec3(0) : d.morphNormals[i];
        const float v[floatsPerVertex] = {d.positions[i].x,
                                          d.positions[i].y,
                                          d.positions[i].z,
                                          d.normals[i].x,
                                          d.normals[i].y,
                                          d.normals[i].z,
                                          uv.x,
                                          uv.y,
                                          c.r,
                                          c.g,
                                          c.b,
                                          c.a,
                                          mp.x,
                                          mp.y,
                                          mp.z,
                                          mn.x,
                                          mn.y,
                                          mn.z};
        vertices.insert(vertices.end(), v, v + floatsPerVertex);
    }
    ++_bindingsTouched;
    gl::GenVertexArrays(1, &b.vertexArray);
    gl::BindVertexArray(b.vertexArray);
    gl::GenBuffers(1, &b.vertexBuffer);
    gl::BindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                   GL_STATIC_DRAW);
    gl::GenBuffers(1, &b.indexBuffer);
    // The vertex array records which index buffer is bound, so this bind has to happen while
    // b.vertexArray is the bound one.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
                   GL_STATIC_DRAW);
    // Float counts of attributes 0 to 5, in the order v was filled. They add up to 18, giving byte
    // offsets 0, 12, 24, 32, 48 and 60 with a stride of 72. Change v, floatsPerVertex and this
    // table together.
    const int sizes[6] = {3, 3, 2, 4, 3, 3};
    size_t offset = 0;
    for (GLuint attribute = 0; attribute < 6; ++attribute) {
        gl::EnableVertexAttribArray(attribute);
        gl::VertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE,
                                floatsPerVertex * sizeof(float),
                                reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += size_t(sizes[attribute]);
    }
    // Unbound so that a later index buffer bind does not change this mesh's vertex array.
    gl::BindVertexArray(0);
    b.indexCount = mesh.IndexCount();
    _uploads += 2;
    _uploadBytes += static_cast<long>(vertices.size() * sizeof(float) + d.indices.size() * sizeof(uint32_t));
    return b;
}

GpuCache::TextureEntry& GpuCache::Entry(const Texture& texture) {
    auto [it, fresh] = _textures.try_emplace(texture.Id());
    TextureEntry& t = it->second;
    t.lastFrame = _frame;
    // A fresh entry gets a name and parameters but no storage. Its version 0 and filledRows -1
    // make SendChanges upload the whole image, unless UploadAhead starts a gradual fill first.
    if (fresh) {
        ++_bindingsTouched;
        gl::GenTextures(1, &t.name);
        SetTextureParameters(t.name, texture.Format(), texture.Filter());
    }
    return t;
}

// Rows [filledRows, end) of a copy being filled; the last of them makes it whole at fillVersion.
void GpuCache::SendRows(const Texture& texture, TextureEntry& t, int end) {
    ++_bindingsTouched;
    gl::BindTexture(GL_TEXTURE_2D, t.name);
    UploadRows(texture, t.filledRows, end);
    ++_uploads;
    _uploadBytes += static_cast<long>(texture.Width()) * (end - t.filledRows) * texture.BytesPerPixel();
    t.filledRows = end;
    // The texture may have changed between slices, so the finished copy counts only as
    // fillVersion. If the fill began at version 3 and the texture is now at 5, SendChanges next
    // sends the bands changed since 3, including rows that went up early.
    if (end == texture.Height()) {
        t.filledRows = -1;
        t.version = t.fillVersion;
    }
}

void GpuCache::SendChanges(const Texture& texture, TextureEntry& t) {
    if (t.version == texture.Version()) return;
    ++_bindingsTouched;
    gl::BindTexture(GL_TEXTURE_2D, t.name);
    // A glyph added to an atlas changes a few rows: only those go again.
    long rows = texture.Height();
    // Version 0 means no complete copy yet: Upload allocates the storage as well as filling it.
    // Otherwise the storage exists and only the changed bands are written into it.
    if (t.version == 0) {
        Upload(texture);
    } else {
        rows = 0;
        for (const auto& [first, end] : texture.RowBandsChangedSince(t.version)) {
            UploadRows(texture, first, end);
            rows += end - first;
        }
    }
    t.version = texture.Version();
    ++_uploads;
    _uploadBytes += static_cast<long>(texture.Width()) * rows * texture.BytesPerPixel();
}

uint32_t GpuCache::TextureName(const Texture& texture) {
    TextureEntry& t = Entry(texture);
    // The fill is completed first because a partly filled copy still has version 0, which
    // SendChanges would answer by sending the whole image again.
    if (t.filledRows >= 0) SendRows(texture, t, texture.Height());
    SendChanges(texture, t);
    return t.name;
}

void GpuCache::UploadAhead(const Texture& texture, long maxBytes) {
    // Asked before Entry, which inserts the id and would make this false.
    const bool fresh = !_textures.contains(texture.Id());
    TextureEntry& t = Entry(texture);
    if (fresh) {
        // The storage now, its rows over the next calls; nothing samples it before it is whole.
        gl::BindTexture(GL_TEXTURE_2D, t.name);
        const bool rgba = texture.Format() == TextureFormat::Rgba8;
        gl::TexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, texture.Width(), texture.Height(), 0,
                       rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, nullptr);
        t.filledRows = 0;
        t.fillVersion = texture.Version();
    }
    // maxBytes does not limit this case: a whole copy gets its changed rows at once.
    if (t.filledRows < 0) {
        SendChanges(texture, t);
        return;
    }
    // At least 1, so that a texture of no width does not divide by zero.
    const long rowBytes = std::max(1L, long(texture.Width()) * texture.BytesPerPixel());
    // With rows of 1024 bytes and maxBytes 10000, 9 rows go. A budget smaller than one row still
    // sends one, so the fill always advances, and the last slice is cut to the rows that remain.
    const long rows = std::clamp(maxBytes / rowBytes, 1L, long(texture.Height() - t.filledRows));
    SendRows(texture, t, t.filledRows + int(rows));
}

void GpuCache::EndFrame(uint64_t keepFrames) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // An entry last used in frame 1 with keepFrames 300 survives the end of frame 301 and is
        // dropped at the end of 302.
        if (_frame - it->second.lastFrame > keepFrames) {
            // A mesh that failed validation has zeros here, which GL's delete calls ignore.
            gl::DeleteVertexArrays(1, &it->second.vertexArray);
            gl::DeleteBuffers(1, &it->second.vertexBuffer);
            gl::DeleteBuffers(1, &it->second.indexBuffer);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastFrame > keepFrames) {
            gl::DeleteTextures(1, &it->second.name);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    // The upload counts cover one frame, so they must be read before this call.
    _uploads = 0;
    _uploadBytes = 0;
    ++_frame;
}

}  // namespace engine
