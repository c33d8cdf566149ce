#pragma once
// Scene and template files (JSON). A scene file:
//   { "skybox": "materials/Sky1",              (optional)
//     "objects": [ OBJECT, ... ] }
// A template file: { "object": OBJECT }. An OBJECT:
//   { "name": "Level 1", "id": "level1", "tag": "Finish", "layer": "Motorcycle", "active": false,
//     "keepAcrossLoads": false, "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//     "components": [ { "class": "LevelManager", "fields": { "levels": ["level1"] } } ],
//     "children": [ OBJECT, ... ] }
// Only "name" is required. Anything unknown or of the wrong type refuses the whole file.
// An OBJECT may instead be an instance of a template, placed and named by the scene:
//   { "template": "templates/Motorbike", "name": "Player Bike", "id": "bike", "position": [0, 1, 0] }
// (the keys of an OBJECT but "components" and "children" override the template's root; ids
// inside the template are its own, so the scene refers to the instance by its root's id).
#include <string>
#include <vector>

#include "platform/assets/SceneDescription.h"

namespace rt {

class ProjectSettings;

// A scene is named, not found by path: no name reaches outside the scenes folder.
bool isSceneName(const std::string& name);
// <assets>/scenes/<file>.json of the scene (see ProjectSettings::sceneFile), or empty when the
// name is another scene's file.
std::string sceneFilePath(const ProjectSettings& project, const std::string& sceneName);
// Every scene under <assets>/scenes, by name, sorted.
std::vector<std::string> sceneNames(const ProjectSettings& project);
// Throws LoadFailure naming file, object path and field.
SceneDescription parseSceneFile(const ProjectSettings& project, const std::string& sceneName);
ObjectDesc parseTemplateFile(const std::string& file, const ProjectSettings& project);
SceneDescription parseSceneText(const std::string& text, const std::string& file, const std::string& sceneName,
                                const ProjectSettings& project);

}  // namespace rt
