/*
 * Ties the names of JSON fields to members of the render and animation components. Parsing and
 * writing are separate steps: a field's parser checks the value, loads the mesh or image it names,
 * and leaves in `apply` a closure that writes the result to a component. Bad data is therefore
 * reported through the FieldReader while parsing, before `apply` is set. RegisterRenderComponents
 * combines these parsers with plain Field entries, and the two mesh renderers share one set of
 * fields through templates.
 */
#include "engine/render/RenderComponents.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/LayerTable.h"

namespace engine {

// The unnamed argument serves only to select this overload by enum type. The table is static
// because the returned span refers to it without owning it. A new ClearMode value needs an entry
// here and a larger array size.
std::span<const std::pair<std::string_view, ClearMode>> FieldEnumNames(ClearMode) {
    static constexpr std::array<std::pair<std::string_view, ClearMode>, 3> names = {
        {{"ColorAndDepth", ClearMode::ColorAndDepth},
         {"DepthOnly", ClearMode::DepthOnly},
         {"Nothing", ClearMode::Nothing}}};
    return names;
}

namespace {

// Data files name a mesh as a built-in shape ("Box") or a mesh file under the data folder
// ("meshes/taxi.obj").
template <typename R>
bool ParseMesh(const nlohmann::json& value, FieldReader& reader, FieldApply<R>& apply) {
    if (!value.is_string())
        return reader.Expected("a shape name (Box, Cylinder, Sphere, Capsule, Cone, Plane) or a mesh file",
                               value);
    const std::string name = value.get<std::string>();
    std::shared_ptr<const Mesh> mesh;
    // Shape names are tried first, so a mesh file whose name equals a shape's cannot be reached by
    // that name. Any other string is taken as a path below the data folder.
    if (auto shape = ParsePrimitiveShape(name)) {
        mesh = PrimitiveMesh(*shape);
    } else {
        // Without a store the folder is empty, and the name resolves against the working
        // directory.
        const std::filesystem::path folder =
            reader.Store() ? reader.Store()->DataFolder() : std::filesystem::path();
        std::string error;
        std::optional<MeshData> data = ReadMeshFile((folder / name).string(), error);
        if (!data) return reader.Fail("mesh \"" + name + "\": " + error);
        mesh = std::make_shared<const Mesh>(name, std::move(*data));
    }
    // The closure holds the loaded mesh, so applying it to several renderers hands them the same
    // one and reads no file again.
    apply = [mesh](R& renderer, const InstanceLinks&) { renderer.SetMesh(mesh); };
    return true;
}

// Wraps the codec of the member's own type. The value is parsed once into `write`; when applied,
// `write` is aimed at that member of the renderer's own material. V is deduced from the member
// pointer, so the pointer alone picks the codec.
template <typename R, typename V>
FieldTable<R>& MaterialField(FieldTable<R>& table, std::string name, V Material::*member) {
    return table.Custom(
        std::move(name), [member](const nlohmann::json& value, FieldReader& reader, FieldApply<R>& apply) {
            FieldApply<V> write;
            if (!FieldCodec<V>::Parse(value, reader, write)) return false;
            apply = [member, write = std::move(write)](R& renderer, const InstanceLinks& links) {
                write(renderer.OwnMaterial().*member, links);
            };
            return true;
        });
}

// The image is read and its texture made while parsing, so an unreadable file fails there with its
// name, not at the first draw. Renderers the closure is applied to share that one texture.
template <typename R>
FieldTable<R>& TextureField(FieldTable<R>& table) {
    return table.Custom("texture", [](const nlohmann::json& value, FieldReader& reader,
                                      FieldApply<R>& apply) {
        if (!value.is_string()) return reader.Expected("an image file under the data folder", value);
        const std::filesystem::path folder =
            reader.Store() ? reader.Store()->DataFolder() : std::filesystem::path();
        Image image;
        std::string error;
        const std::string path = (folder / value.get<std::string>()).string();
        if (!ReadImage(path, image, error))
            return reader.Fail("texture \"" + value.get<std::string>() + "\": " + error);
        auto texture = std::make_shared<const Texture>(image.width, image.height, TextureFormat::Rgba8,
                                                       std::move(image.rgba));
        apply = [texture](R& renderer, const InstanceLinks&) { renderer.OwnMaterial().texture = texture; };
        return true;
    });
}

// R must offer SetMesh and OwnMaterial, which the closures built here call.
template <typename R>
void MeshRendererFields(FieldTable<R>& table) {
    table.Custom("mesh", ParseMesh<R>);
    MaterialField(table, "color", &Material::color);
    MaterialField(table, "textureOffset", &Material::textureOffset);
    MaterialField(table, "textureScale", &Material::textureScale);
    MaterialField(table, "transparent", &Material::transparent);
    MaterialField(table, "unlit", &Material::unlit);
    MaterialField(table, "castShadows", &Material::castShadows);
    TextureField(table);
}

// A float that must lie within [low, high]: a lens no projection can be made from is an error in
// the data, named where it stands, rather than a blank picture.
template <typename C>
FieldTable<C>& BoundedFloat(FieldTable<C>& table, std::string name, float C::*member, float low, float high,
                            std::string expected) {
    return table.Custom(
        std::move(name), [member, low, high, expected = std::move(expected)](
                             const nlohmann::json& value, FieldReader& reader, FieldApply<C>& apply) {
            float number = 0;
            if (!ReadFloat(value, reader, number)) return false;
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // rejected too. The limits themselves are accepted.
            if (!(number >= low && number <= high)) return reader.Expected(expected, value);
            apply = [member, number](C& target, const InstanceLinks&) { target.*member = number; };
            return true;
        });
}

// A list of layer names, read against the layer table of the data being loaded.
bool ParseLayerMask(const nlohmann::json& value, FieldReader& reader, FieldApply<Camera>& apply) {
    if (!value.is_array()) return reader.Expected("an array of layer names", value);
    // An empty array leaves this at 0, a mask with no layer in it.
    uint32_t mask = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        auto scope = reader.At(i);
        if (!value[i].is_string()) return reader.Expected("a layer name", value[i]);
        const std::string name = value[i].get<std::string>();
        if (name == "Everything") {
            // Goes on to the next name instead of stopping, so an unknown layer later in the list
            // still fails the parse.
            mask = LayerTable::kAllLayers;
            continue;
        }
        // With no store there is no table to look in, so a name other than "Everything" counts as
        // unknown.
        const int layer = reader.Store() ? reader.Store()->Layers().NameToLayer(name) : -1;
        if (layer < 0) return reader.Fail("unknown layer \"" + name + "\"");
        // Layers 0 and 3 give 1 | 8 = 9. The shift needs a layer number below 32.
        mask |= 1u << layer;
    }
    // Replaces the camera's mask outright; layers it held before are not merged in.
    apply = [mask](Camera& camera, const InstanceLinks&) { camera.cullingMask = mask; };
    return true;
}

}  // namespace

void RegisterRenderComponents(ComponentFactory& factory) {
    MeshRendererFields(factory.Register<MeshRenderer>("MeshRenderer"));

    // Kept in a reference because MeshRendererFields returns nothing to chain the further fields
    // from.
    auto& skinned = factory.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    MeshRendererFields(skinned);
    skinned.Field("dentCentre", &SkinnedMeshRenderer::dentCentre)
        .Field("dentRadius", &SkinnedMeshRenderer::dentRadius)
        .Field("dentDepth", &SkinnedMeshRenderer::dentDepth)
        .Custom("blendShapeWeight",
                [](const nlohmann::json& value, FieldReader& reader, FieldApply<SkinnedMeshRenderer>& apply) {
                    if (!value.is_number()) return reader.Expected("a weight 0..100", value);
                    const float weight = value.get<float>();
                    apply = [weight](SkinnedMeshRenderer& r, const InstanceLinks&) {
                        // The data gives a single number, which goes to the blend shape at index
                        // 0.
                        r.SetBlendShapeWeight(0, weight);
                    };
                    return true;
                });

    auto& camera = factory.Register<Camera>("Camera");
    // The messages spell out the limits as fixed text, so a change to the Camera constants needs a
    // matching change in the words here.
    BoundedFloat(camera, "fieldOfView", &Camera::fieldOfView, Camera::kMinFieldOfView,
                 Camera::kMaxFieldOfView, "a vertical field of view in degrees, 1 to 179");
    BoundedFloat(camera, "nearPlane", &Camera::nearPlane, Camera::kMinNearPlane, 1e6f,
                 "a near plane distance above 0 (at least 0.001)");
    // Shares the near plane's lower limit but may reach 1e7, ten times the near plane's upper
    // limit.
    BoundedFloat(camera, "farPlane", &Camera::farPlane, Camera::kMinNearPlane, 1e7f,
                 "a far plane distance above 0");
    camera.Field("clearColor", &Camera::clearColor)
        .Field("clear", &Camera::clear)
        .Field("depth", &Camera::depth)
        .Custom("cullingMask", ParseLayerMask);

    factory.Register<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity);

    factory.Register<RenderSettings>("RenderSettings")
        .Field("ambient", &RenderSettings::ambient)
        .Field("fog", &RenderSettings::fog)
        .Field("shadows", &RenderSettings::shadows);

    // The strings are the keys data files use, so renaming a member must leave its string alone or
    // existing data stops matching. Entries of `bursts` have the keys named in
    // ParticleBurst::DescribeFields.
    factory.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("endAlpha", &ParticleSystem::endAlpha);

    factory.Register<Animator>("Animator").Field("defaultState", &Animator::defaultState);
}

}  // namespace engine
