/*
 * Walks the engine, the store, the GameManager singleton and the log, and writes what it finds
 * through one JsonWriter. dump_state lays out the top level and passes each engine object to
 * write_object, which adds keys according to the components it finds. Both write to the same
 * writer in sequence, so each begin needs its matching end for the nesting to hold.
 */
#include "app/host/state_dump.h"

#include "app/host/json_writer.h"
#include "match/GameManager.h"
#include "platform/base/log.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui_input.h"
#include "platform/engine/ui.h"

namespace rf {
namespace {
void write_vec(JsonWriter& j, Vec3 v) { j.begin_array().value(v.x).value(v.y).value(v.z).end_array(); }

// Component keys appear when the object has that component, so a reader can take a missing key as
// a missing component.
void write_object(JsonWriter& j, const Engine& engine, const GameObject& o, const DumpObjectExtra& extra) {
    j.begin_object();
    j.key("path").value(o.path());
    j.key("name").value(o.name());
    j.key("tag").value(o.tag());
    j.key("active").value(o.active_in_hierarchy());
    // For an object with a UI rectangle the key is left out, not written as zeros.
    if (!o.ui_rect()) {
        j.key("position");
        write_vec(j, o.position());
    }
    if (auto* t = o.get<Text>()) {
        j.key("text").value(t->text);
        j.key("color").value(to_hex(t->color));
    }
    if (auto* b = o.get<Button>()) j.key("interactable").value(b->interactable);
    if (auto* s = o.get<Slider>()) j.key("value").value(s->value());
    if (auto* f = o.get<InputField>()) {
        j.key("input").value(f->text());
        // The field being typed into shows what is typed so far, not yet written to it.
        if (const auto& ui = engine.ui(); ui.focused_field(engine) == f) j.key("typing").value(ui.edit_text());
    }
    // An image without a sprite keeps the key with an empty name, which tells it apart from an
    // object without an Image.
    if (auto* i = o.get<Image>()) j.key("sprite").value(i->sprite ? i->sprite->name : std::string());
    if (auto* a = o.get<Animator>()) {
        j.key("raised").begin_array();
        for (auto& name : a->raised()) j.value(name);
        j.end_array();
    }
    // Called before the object is closed, so the callback's keys land inside this entry. The
    // default, an empty function, tests false and is skipped.
    if (extra) extra(j, o);
    j.end_object();
}
}  // namespace

std::string dump_state(Engine& engine, const DumpObjectExtra& extra) {
    JsonWriter j;
    j.begin_object();
    j.key("frame").value(static_cast<long long>(engine.frame_count()));
    j.key("time").value(engine.time());
    j.key("unscaled_time").value(engine.unscaled_time());
    j.key("time_scale").value(engine.time_scale());
    j.key("scene").begin_object().key("index").value(engine.scene_index()).key("name").value(engine.scene_name()).end_object();

    j.key("objects").begin_array();
    for (auto* o : engine.objects()) write_object(j, engine, *o, extra);
    j.end_array();

    j.key("store").begin_object();
    for (auto& [key, value] : store().entries()) {
        j.key(key);
        // Whatever is not an int is read as a string, and std::get throws on a mismatch, so a
        // further value type would need its own branch.
        if (auto* n = std::get_if<int>(&value)) j.value(*n);
        else j.value(std::get<std::string>(value));
    }
    j.end_object();

    // This comes from a shared instance, not from the engine passed in. The keys below repeat the
    // members' spelling, and readers of the dump must match it.
    auto& gm = GameManager::Instance();
    j.key("session").begin_object();
    j.key("CurrentLevel").value(gm.CurrentLevel);
    j.key("GameStatus").value(gm.GameStatus);
    j.key("SessionStatus").value(gm.SessionStatus);
    j.key("MyFlag").value(gm.MyFlag);
    j.key("OpponentFlag").value(gm.OpponentFlag);
    j.key("Dificullity").value(gm.Dificullity);
    j.key("OpponentName").value(gm.OpponentName);
    j.key("isFirstTime").value(gm.isFirstTime);
    j.end_object();

    j.key("log").begin_array();
    for (auto& line : log_take()) j.value(line.error ? "error: " + line.text : line.text);
    j.end_array();
    j.end_object();
    return j.str();
}

}  // namespace rf
