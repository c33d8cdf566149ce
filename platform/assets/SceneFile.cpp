/*
 * Reads scene and template files into validated descriptions without creating any live object.
 * Text goes through a nesting check and the JSON parser, then Parser walks the tree, and the first
 * fault throws a LoadFailure that says where it lies. An object that names a template makes the
 * walk call parseTemplate(), which runs a new Parser on that file. All the parsers of one load
 * share an IncludeChain, which stops cycles, limits depth and object count, and keeps each
 * template already read.
 */
#include "platform/assets/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/core/ClassRegistry.h"

namespace rt {
namespace {

using Json = nlohmann::json;

// How deep a scene or template file may nest its JSON: far beyond any scene (17 levels), and
// shallow enough that the readers of the tree, which recurse, stay well inside the stack.
constexpr int kMaxJsonDepth = 256;
// How deep templates may place instances of other templates.
constexpr size_t kMaxTemplateDepth = 32;
// How many objects one file may build, its templates' included: templates placing several
// instances of templates that place several more multiply at every level.
constexpr size_t kMaxObjects = 100000;

// A template file read once in a load, for its every instance: its root and the objects it holds.
struct ParsedTemplate {
    ObjectDesc root;
    size_t objects = 0;
};

// What one file's read has got to: the template files being read, outermost first (an instance
// of one of them would never end), the objects read so far (an instance of a template read before
// counts its objects again), and the templates read so far.
struct IncludeChain {
    std::vector<std::string> files;
    size_t objects = 0;
    std::map<std::string, ParsedTemplate> parsed;  // by file
};

// Declared ahead because the two call each other: Parser::instance() reads a template, and reading
// a template runs a Parser.
ObjectDesc parseTemplate(const std::string& file, const ProjectSettings& project, IncludeChain& chain);

// The name an object's path shows, whatever its "name" holds.
std::string shownName(const Json& j) {
    const auto name = j.find("name");
    return name != j.end() && name->is_string() ? name->get<std::string>() : std::string("?");
}

class Parser {
public:
    Parser(std::string file, const ProjectSettings& project, IncludeChain& chain)
        : file_(std::move(file)), project_(project), chain_(chain) {}

    // `j` is the parsed file's: its components' fields are moved out of it.
    ObjectDesc object(Json& j, const std::string& parentPath) {
        if (!j.is_object()) fail(parentPath, "", "an object must be a JSON object");
        ObjectDesc d;
        // Must come before the key loop: the instance starts as a copy of the template's root, and
        // the keys below then replace single values of it.
        if (j.contains("template")) d = instance(j, parentPath);
        const std::string path = parentPath + "/" + shownName(j);
        if (++chain_.objects > kMaxObjects) fail(path, "", "more than " + std::to_string(kMaxObjects) + " objects");
        // "overrides" is accepted only when ownIds is set, that is on an instance; on a plain
        // object it falls through to "unknown key". "template" is let through because it was
        // handled above.
        for (auto& [key, value] : j.items()) {
            if (key == "name") d.name = text(value, path, key);
            else if (key == "id") d.id = text(value, path, key);
            else if (key == "tag") d.tag = tag(value, path);
            else if (key == "layer") d.layer = layer(value, path);
            else if (key == "active") d.active = flag(value, path, key);
            else if (key == "keepAcrossLoads") d.survivesLoads = flag(value, path, key);
            else if (key == "position") d.position = vec3(value, path, key);
            else if (key == "rotation") d.eulerAngles = vec3(value, path, key);
            else if (key == "scale") d.scale = vec3(value, path, key);
            else if (key == "components") d.components = components(value, path);
            else if (key == "children") d.children = children(value, path);
            else if (key == "overrides" && d.ownIds) d.overrides = overrides(value, d, path);
            else if (key != "template") fail(path, key, "unknown key");
        }
        // An instance without a name keeps the name of the template's root.
        if (!j.contains("name") && !d.ownIds) fail(path, "name", "every object needs a name");
        // The id set belongs to this Parser, hence to one file: a template may use an id that the
        // scene uses too, and placing a template twice is no duplicate.
        if (!d.id.empty() && !ids_.insert(d.id).second) fail(path, "id", "duplicate id \"" + d.id + "\"");
        return d;
    }

    // The template's root, whose keys the instance's own then override.
    ObjectDesc instance(const Json& j, const std::string& parentPath) const {
        const std::string path = parentPath + "/" + shownName(j);
        // The caller has checked that the key exists; operator[] on a const JSON object requires
        // that.
        if (!j["template"].is_string()) fail(path, "template", "expected a template path");
        if (j.contains("components") || j.contains("children")) {  // edit its parts with "overrides"
            fail(path, "template", "an instance takes no components or children of its own");
        }
        const std::string templatePath = j["template"].get<std::string>();
        if (!isAssetPath(templatePath)) fail(path, "template", "\"" + templatePath + "\" is outside the assets folder");
        const std::string file = project_.root() + "/" + templatePath + ".json";
        // The list holds only the files still being read, so a template placed twice side by side
        // is fine, while A placing B placing A is refused.
        if (std::find(chain_.files.begin(), chain_.files.end(), file) != chain_.files.end()) {
            fail(path, "template", "\"" + templatePath + "\" includes itself");
        }
        if (chain_.files.size() >= kMaxTemplateDepth) {
            fail(path, "template", "templates nested deeper than " + std::to_string(kMaxTemplateDepth));
        }
        ObjectDesc d = parseTemplate(file, project_, chain_);  // its own errors name its own file
        // Checked again here because a template already read adds its whole count at once without
        // passing through object(): 99990 so far plus 20 makes 100010 and is refused.
        if (chain_.objects > kMaxObjects) fail(path, "", "more than " + std::to_string(kMaxObjects) + " objects");
        d.ownIds = true;
        // The root's id inside the template moves to innerId, where the template's own references
        // still find it. That leaves d.id empty for an id that the placing file may give.
        d.innerId = std::exchange(d.id, {});
        return d;
    }

    [[noreturn]] void fail(const std::string& path, const std::string& field, const std::string& message) const {
        // Gives messages such as "FILE: /Car/Wheel: position: expected [x, y, z], got 3"; an empty
        // path, meaning the file itself, shows as "/".
        std::string where = file_ + ": " + (path.empty() ? "/" : path);
        if (!field.empty()) where += ": " + field;
        throw LoadFailure(where + ": " + message);
    }

    const std::string& file() const { return file_; }

private:
    std::string text(const Json& v, const std::string& path, const std::string& key) const {
        if (!v.is_string()) fail(path, key, "expected a string, got " + v.dump());
        return v.get<std::string>();
    }
    bool flag(const Json& v, const std::string& path, const std::string& key) const {
        if (!v.is_boolean()) fail(path, key, "expected true or false, got " + v.dump());
        return v.get<bool>();
    }
    Vec3 vec3(const Json& v, const std::string& path, const std::string& key) const {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            fail(path, key, "expected [x, y, z], got " + v.dump());
        }
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    std::string tag(const Json& v, const std::string& path) const {
        std::string t = text(v, path, "tag");
        if (!project_.hasTag(t)) fail(path, "tag", "tag \"" + t + "\" is not declared in project.json");
        return t;
    }
    int layer(const Json& v, const std::string& path) const {
        const std::string name = text(v, path, "layer");
        // The file names a layer and the description stores its number, so the -1 for an unknown
        // name must stop here and not reach an object.
        const int number = project_.layer(name);
        if (number < 0) fail(path, "layer", "layer \"" + name + "\" is not declared in project.json");
        return number;
    }
    std::vector<ComponentDesc> components(Json& v, const std::string& path) const {
        if (!v.is_array()) fail(path, "components", "expected an array");
        std::vector<ComponentDesc> out;
        out.reserve(v.size());
        // Keeps the file's order, since the builder and the overrides find a component by its
        // position in this list.
        for (auto& c : v) out.push_back(component(c, path));
        return out;
    }
    std::vector<ComponentOverride> overrides(Json& v, const ObjectDesc& root, const std::string& path) const {
        if (!v.is_array()) fail(path, "overrides", "expected an array");
        std::vector<ComponentOverride> out;
        // `root` already holds the template's full tree, because instance() filled it before the
        // keys were read.
        for (auto& o : v) out.push_back(componentOverride(o, root, path));
        return out;
    }
    // {"object": "Child/Grandchild", "class": "Name", "fields": {...}}: the first component of
    // that class on the object the names lead to.
    ComponentOverride componentOverride(Json& o, const ObjectDesc& root, const std::string& path) const {
        if (!o.is_object() || !o.contains("class") || !o.contains("fields")) {
            fail(path, "overrides", "each override needs \"class\" and \"fields\" (and \"object\" below the root)");
        }
        for (const auto& [key, value] : o.items()) {
            if (key != "object" && key != "class" && key != "fields") fail(path, "overrides." + key, "unknown key");
        }
        ComponentOverride out;
        out.object = o.contains("object") ? text(o["object"], path, "overrides.object") : std::string();
        const std::string where = "overrides[" + (out.object.empty() ? std::string("root") : out.object) + "]";
        const ObjectDesc* target = &root;
        // Walks one name per round. For "Body/Wheel", start 0 and end 4 give "Body", then start 5
        // and end 10 give "Wheel", and start 11 is past the size of 10, so the loop ends. An empty
        // path skips the loop and leaves the root as target.
        for (size_t start = 0; !out.object.empty() && start <= out.object.size();) {
            // find() returns npos after the last slash; min() turns that into the end of the text.
            const size_t end = std::min(out.object.find('/', start), out.object.size());
            const std::string name = out.object.substr(start, end - start);
            const auto& kids = target->children;
            // Among siblings of the same name the first one is taken.
            const auto it = std::find_if(kids.begin(), kids.end(), [&](const ObjectDesc& c) { return c.name == name; });
            if (it == kids.end()) fail(path, where, "the template has no object \"" + out.object + "\"");
            out.childIndices.push_back(static_cast<size_t>(it - kids.begin()));
            target = &*it;
            start = end + 1;
        }
        // component() refuses any key besides "class" and "fields", so "object" has to go first;
        // its text is already in out.object.
        o.erase("object");  // what is left is a component's class and fields
        ComponentDesc desc = component(o, path + "/" + where);
        const auto& list = target->components;
        // Compares the class pointers themselves, so the component must be of exactly the named
        // class; one of a derived class does not match.
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const ComponentDesc& c) { return c.type == desc.type; });
        if (it == list.end()) fail(path, where, "that object has no " + desc.type->name + " to override");
        out.component = static_cast<size_t>(it - list.begin());
        out.type = desc.type;
        out.fields = std::move(desc.fields);
        return out;
    }
    ComponentDesc component(Json& c, const std::string& path) const {
        if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) {
            fail(path, "components", "each component needs a \"class\" name");
        }
        const std::string name = c["class"].get<std::string>();
        ComponentDesc d;
        d.type = ClassRegistry::find(name);
        if (!d.type) fail(path, name, "unknown component class \"" + name + "\"");
        for (const auto& [key, value] : c.items()) {
            if (key != "class" && key != "fields") fail(path, name + "." + key, "unknown key (use \"fields\")");
        }
        const auto given = c.find("fields");
        // Moved rather than copied, which leaves the value in the parsed tree empty, so nothing
        // may read these fields from `c` afterwards. Without a "fields" key the component gets an
        // empty object and keeps its defaults.
        d.fields = std::make_shared<const Json>(given == c.end() ? Json::object() : std::move(*given));
        if (!d.fields->is_object()) fail(path, name + ".fields", "expected a JSON object");
        // Only the field names are checked here. The values are read when the objects are built,
        // since a reference can be resolved only once its target exists.
        for (const auto& [field, value] : d.fields->items()) {
            if (!d.type->field(field)) fail(path, name + "." + field, "unknown field of " + name);
        }
        return d;
    }
    std::vector<ObjectDesc> children(Json& v, const std::string& path) {
        if (!v.is_array()) fail(path, "children", "expected an array");
        std::vector<ObjectDesc> out;
        out.reserve(v.size());
        // Goes back through object(), so children may be template instances too and count towards
        // the object limit.
        for (auto& c : v) out.push_back(object(c, path));
        return out;
    }

    std::string file_;
    const ProjectSettings& project_;
    IncludeChain& chain_;
    // Ids seen in this file, at any depth, to catch duplicates.
    std::set<std::string> ids_;
};

// Whether arrays and objects in `text` nest deeper than `limit`, told without parsing it.
bool nestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are still taken as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[" passes and the third "[" returns true at once, leaving the
            // rest unread.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take the depth below zero; the JSON parser refuses such
            // text afterwards.
            --depth;
        }
    }
    return false;
}

Json parseJson(const std::string& text, const std::string& file) {
    // Has to run before the parse, so that a file nested too deeply is turned away before a tree
    // is built from it.
    if (nestsDeeperThan(text, kMaxJsonDepth)) {
        throw LoadFailure(file + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error, or a number out of range (1e999)
        throw LoadFailure(file + ": malformed JSON: " + e.what());
    }
}

std::string readFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw LoadFailure(file + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    // An empty file gives an empty string, which parseJson() then reports as malformed.
    return buffer.str();
}

}  // namespace

// Accepts a single file name: no slash, backslash or NUL. The explicit length 3 keeps the NUL in
// the search set, as a string built from the bare literal would end before it.
bool isSceneName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string sceneFilePath(const ProjectSettings& project, const std::string& sceneName) {
    const std::string file = project.sceneFile(sceneName);
    // Empty when the name is another scene's mapped file; callers must test for that before
    // opening anything.
    return file.empty() ? file : project.root() + "/scenes/" + file + ".json";
}

std::vector<std::string> sceneNames(const ProjectSettings& project) {
    std::vector<std::string> names;
    std::error_code error;  // no scenes folder: no scenes
    // When the folder cannot be opened, the error_code form yields an end iterator instead of
    // throwing, so the loop does not run.
    for (const auto& entry : std::filesystem::directory_iterator(project.root() + "/scenes", error))
        if (entry.path().extension() == ".json") names.push_back(project.sceneOfFile(entry.path().stem().string()));
    // Directory order is unspecified; sorting makes the list the same on each call.
    std::sort(names.begin(), names.end());
    return names;
}

SceneDescription parseSceneText(const std::string& text, const std::string& file, const std::string& sceneName,
                                const ProjectSettings& project) {
    // Not const, because the parser moves the component fields out of it.
    Json j = parseJson(text, file);
    IncludeChain chain;
    // One parser serves all the root objects, so ids must be unique across the whole scene.
    Parser parser(file, project, chain);
    if (!j.is_object()) parser.fail("", "", "a scene file must be a JSON object");
    SceneDescription scene;
    scene.name = sceneName;
    scene.file = file;
    // Both keys are optional: a scene without "objects" is empty, and one without "skybox" keeps
    // an empty path.
    for (auto& [key, value] : j.items()) {
        if (key == "objects") {
            if (!value.is_array()) parser.fail("", "objects", "expected an array");
            scene.objects.reserve(value.size());
            for (auto& o : value) scene.objects.push_back(parser.object(o, ""));
        } else if (key == "skybox") {
            if (!value.is_string()) parser.fail("", "skybox", "expected a material path");
            scene.skybox = value.get<std::string>();
        } else {
            parser.fail("", key, "unknown key");
        }
    }
    return scene;
}

SceneDescription parseSceneFile(const ProjectSettings& project, const std::string& sceneName) {
    const std::string file = sceneFilePath(project, sceneName);
    // If "Level" is mapped to "level_2", asking for the scene "level_2" ends here, with a message
    // that names "Level" as the scene to ask for.
    if (file.empty())
        throw LoadFailure("scenes/" + sceneName + ".json holds the scene \"" + project.sceneOfFile(sceneName) + "\"");
    return parseSceneText(readFile(file), file, sceneName, project);
}

namespace {

ObjectDesc parseTemplate(const std::string& file, const ProjectSettings& project, IncludeChain& chain) {
    // A later instance reuses the stored tree but still adds its object count, since the builder
    // creates those objects again. The returned copy shares its component fields with the stored
    // one through their shared pointers.
    if (const auto read = chain.parsed.find(file); read != chain.parsed.end()) {
        chain.objects += read->second.objects;
        return read->second.root;
    }
    const size_t objectsBefore = chain.objects;
    Json j = parseJson(readFile(file), file);
    // On the list from here until the pop below, so an instance inside that leads back to this
    // file is caught. If the parse throws, the entry stays, but the chain is dropped along with
    // the whole load.
    chain.files.push_back(file);
    Parser parser(file, project, chain);
    if (!j.is_object() || !j.contains("object") || j.size() != 1) {
        parser.fail("", "", "a template file holds one key, \"object\"");
    }
    ObjectDesc root = parser.object(j["object"], "");
    chain.files.pop_back();
    // The difference covers nested templates too: 10 objects before and 14 after stores 4. The
    // reference stays good because a std::map does not move its elements.
    const ParsedTemplate& parsed = chain.parsed[file] = {std::move(root), chain.objects - objectsBefore};
    return parsed.root;
}

}  // namespace

ObjectDesc parseTemplateFile(const std::string& file, const ProjectSettings& project) {
    // A fresh chain for each call, so counts and stored templates do not carry over from one load
    // to the next.
    IncludeChain chain;
    return parseTemplate(file, project, chain);
}

}  // namespace rt
