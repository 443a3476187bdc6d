#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;
class Texture;

// The GPU copies of meshes and textures, made on first use and keyed by their never-reused ids.
// A copy not drawn for a while is dropped (its owner may be long gone) and made again if needed.
class GpuCache {
public:
    struct MeshBuffers {
        uint32_t vertexArray = 0;
        uint32_t vertexBuffer = 0;
        uint32_t indexBuffer = 0;
        int indexCount = 0;
        uint64_t lastFrame = 0;
    };

    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const MeshBuffers& Buffers(const Mesh& mesh);
    // Uploads again when the texture changed since the last upload.
    uint32_t TextureName(const Texture& texture);
    // Sends at most about `maxBytes` (at least one row) of what the GPU copy lacks, making the
    // copy if there is none: a texture not drawn yet (a new atlas page) is sent over several
    // frames ahead of the one that first draws it. A copy filled part way is completed by
    // TextureName when it is drawn before the end.
    void UploadAhead(const Texture& texture, long maxBytes);
    // 1 × 1 white: what untextured quads sample.
    uint32_t WhiteTexture() const { return _white; }

    // Counts frames and drops what was not used for `keepFrames` of them.
    void EndFrame(uint64_t keepFrames = 300);
    // Forgets every GPU copy without deleting it: their context is gone or not current.
    void Abandon();
    size_t MeshCount() const { return _meshes.size(); }
    size_t TextureCount() const { return _textures.size(); }
    // Buffer and texture stores filled since the last EndFrame, and their bytes.
    int Uploads() const { return _uploads; }
    long UploadBytes() const { return _uploadBytes; }
    // Grows whenever making or filling a copy bound a vertex array or a texture, so a caller
    // that remembers what is bound knows to forget it.
    uint64_t BindingsTouched() const { return _bindingsTouched; }

private:
    struct TextureEntry {
        uint32_t name = 0;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
        // While the first upload is spread over frames: the rows sent so far (from the top), and
        // the texture's version when the copy was made. -1: the copy is whole.
        int filledRows = -1;
        uint64_t fillVersion = 0;
    };

    TextureEntry& Entry(const Texture& texture);
    void SendRows(const Texture& texture, TextureEntry& entry, int end);
    void SendChanges(const Texture& texture, TextureEntry& entry);

    uint64_t _frame = 1;
    uint64_t _bindingsTouched = 0;
    int _uploads = 0;
    long _uploadBytes = 0;
    uint32_t _white = 0;
    std::unordered_map<uint64_t, MeshBuffers> _meshes;
    std::unordered_map<uint64_t, TextureEntry> _textures;
};

}  // namespace engine
