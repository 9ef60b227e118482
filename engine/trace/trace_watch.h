#pragma once
// "TraceWatch": writes what a lab watches into the --trace file, one JSON object a line, each with "type",
// "frame", "time" and an "id" that no other object of the run has:
//   as they happen, for its own object or a descendant ("name": the path from it, its own name for itself):
//     "switch" {name, on}        the object's own flag changed
//     "destroy" {name}           the object goes (with "template" when it was a reported copy)
//     "anim" {name, param, value} an animator's bool took a new value
//   at the frame end:
//     "spawn" {name, template, x, y, rot, sx, sy, vx, vy, color "#RRGGBBAA"}   with `spawns`: each template
//                                copy anywhere in the scene that became active this frame (instantiated, or
//                                a pooled one switched on); its end comes as "destroy" {name, template}
//     "pose" {name, x, y, rot, vx, vy}  each active object anywhere whose name is in `names`
//     "label" {path, text}       a label of `labels` (paths from a scene root) shows a new text, the first
//                                one included
// Positions are world units, rot is degrees in [0, 360), velocities are the object's own body's (0 without
// one), sx and sy its world scale, color its sprite's (left out when it has none). Nothing is written
// without a trace file, or while the watch is switched off.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describe.h"
#include "engine/core/handle.h"
#include "engine/core/scene_watcher.h"
#include "engine/ui/label.h"

namespace engine::trace {

class TraceWatch : public Component, public SceneWatcher {
public:
    std::vector<std::string> names;
    bool spawns = false;
    std::vector<std::string> labels;

    static void describe(Describe<TraceWatch>& d);
    void onCreate() override;
    void onDestroy() override;
    ~TraceWatch() override;

    void objectSwitched(Object& object, bool on) override;
    void objectDestroyed(Object& object) override;
    void copyActivated(Object& root) override;
    void animatorBoolChanged(Component& animator, Name parameter, bool value) override;
    void frameEnded() override;

private:
    struct WatchedLabel {
        std::string path;
        Ref<ui::Label> label;
        std::string shown;
        bool written = false;
    };

    bool writing() const;
    bool watches(const Object& o) const;
    std::string pathFrom(const Object& o) const;
    void write(const char* type, const Object& about, Json fields);
    void writeSpawn(Object& copy);
    void writePose(Object& o);
    void writeLabels();

    bool registered_ = false;
    std::vector<Name> watchedNames_;
    std::vector<Id> activated_;                   // copies that became active this frame
    std::unordered_set<std::uint64_t> reported_;  // serials of copies reported and not gone
    std::unordered_set<std::uint64_t> spawnedThisFrame_;
    std::vector<WatchedLabel> labels_;
};

}  // namespace engine::trace
