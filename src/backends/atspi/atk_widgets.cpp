// SPDX-License-Identifier: MIT
#include "backends/atspi/atk_widgets.h"

#include <cstring>

#include "backends/atspi/atk_key_listeners.h"

namespace nascora {

namespace {

// An ATK object of ours: the node it stands for beside ATK's own part.
struct Instance {
    // Must stay the first member: GObject hands the instance out as an AtkObject*, and node_of()
    // casts that same address back.
    AtkObject parent;
    AtkNode* node;
};
// Adds no method of its own; its size is what the type registration needs.
struct Class {
    AtkObjectClass parent;
};

// ATK calls the functions below as plain C functions, with no AtkWidgets at hand, so what they
// share is kept here. The AtkWidgets constructor sets the library and the root, class_init() the
// parent class.
const AtkLibrary* lib = nullptr;
AtkObjectClass* parent_class = nullptr;
AtkObject* root = nullptr;

// Takes a gpointer because an AtkText, AtkValue or AtkSelection pointer is the address of the same
// instance. The object must be one that make() has given its node.
AtkNode& node_of(gpointer object) {
    return *reinterpret_cast<Instance*>(object)->node;
}

gint n_children(AtkObject* object) {
    return static_cast<gint>(node_of(object).children.size());
}

AtkObject* ref_child(AtkObject* object, gint i) {
    const AtkNode& node = node_of(object);
    if (i < 0 || i >= static_cast<gint>(node.children.size())) return nullptr;
    // The caller of ref_child owns the reference it gets, so one is added here.
    return static_cast<AtkObject*>(lib->object_ref(node.children[i]));
}

// The parent comes from ATK's own field, the position from the parent node's children. An object
// its parent no longer lists, such as a replaced list row, gets -1.
gint index_in_parent(AtkObject* object) {
    AtkObject* parent = object->accessible_parent;
    if (!parent) return -1;
    const auto& siblings = node_of(parent).children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == object) return static_cast<gint>(i);
    return -1;
}

// Worked out anew from the node at each request. A changed flag thus shows in the next answer, but
// listeners hear of it only through object_notify_state_change().
AtkStateSet* ref_state_set(AtkObject* object) {
    AtkStateSet* set = parent_class->ref_state_set(object);
    const AtkNode& node = node_of(object);
    for (AtkStateType state :
         {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
        lib->state_set_add_state(set, state);
    auto add_if = [&](bool yes, AtkStateType state) {
        if (yes) lib->state_set_add_state(set, state);
    };
    add_if(node.focusable, ATK_STATE_FOCUSABLE);
    add_if(node.focused, ATK_STATE_FOCUSED);
    add_if(node.selectable, ATK_STATE_SELECTABLE);
    add_if(node.selected, ATK_STATE_SELECTED);
    add_if(node.active, ATK_STATE_ACTIVE);
    // These states follow from the role alone and need no field in the node.
    add_if(object->role == ATK_ROLE_FRAME, ATK_STATE_RESIZABLE);
    add_if(object->role == ATK_ROLE_SLIDER, ATK_STATE_HORIZONTAL);
    add_if(object->role == ATK_ROLE_PANEL, ATK_STATE_MULTI_LINE);
    add_if(object->role == ATK_ROLE_PANEL, ATK_STATE_READ_ONLY);
    return set;
}

// A slider's value text as an attribute too, as browsers give it.
AtkAttributeSet* attributes(AtkObject* object) {
    const AtkNode& node = node_of(object);
    if (object->role != ATK_ROLE_SLIDER) return nullptr;
    // The caller frees the set, its attribute and both strings with GLib's g_free, so all of them
    // must come from GLib's allocator and not from new or std::string.
    auto* attribute = static_cast<AtkAttribute*>(lib->malloc0(sizeof(AtkAttribute)));
    attribute->name = lib->strdup("valuetext");
    attribute->value = lib->strdup(node.value_text.c_str());
    return lib->slist_prepend(nullptr, attribute);
}

// Runs once, for the plain type. The types derived from it start with a copy of its class and so
// inherit these methods, and parent_class stays ATK's own AtkObject class for all of them.
void class_init(gpointer klass, gpointer) {
    parent_class = static_cast<AtkObjectClass*>(lib->type_class_peek_parent(klass));
    auto* k = static_cast<AtkObjectClass*>(klass);
    k->get_n_children = n_children;
    k->ref_child = ref_child;
    k->get_index_in_parent = index_in_parent;
    k->ref_state_set = ref_state_set;
    k->get_attributes = attributes;
}

// ---- A text read line by line ----

const AccessibleText& text_of(AtkText* text) {
    return node_of(text).text;
}

// ATK's caller frees the text with g_free, hence the copy made by GLib. An `end` of -1 goes
// through to between(), which takes it as the text's end.
gchar* text_between(AtkText* text, gint start, gint end) {
    return lib->strdup(text_of(text).between(start, end).c_str());
}

// An offset past the end arrives as {n, n}: both ends are then the character count and the text is
// "", not null.
gchar* range_text(AtkText* text, AccessibleText::Range range, gint* start, gint* end) {
    *start = range.start;
    *end = range.end;
    return text_between(text, range.start, range.end);
}

// Both word boundaries give the same unit, the word with its trailing blanks. Sentence boundaries
// fall to the default and are answered with the line.
AccessibleText::Unit unit_of_boundary(AtkTextBoundary boundary) {
    switch (boundary) {
        case ATK_TEXT_BOUNDARY_CHAR:
            return AccessibleText::Unit::character;
        case ATK_TEXT_BOUNDARY_WORD_START:
        case ATK_TEXT_BOUNDARY_WORD_END:
            return AccessibleText::Unit::word;
        default:
            return AccessibleText::Unit::line;
    }
}

// Sentences and paragraphs are answered with the line, as in unit_of_boundary().
AccessibleText::Unit unit_of_granularity(AtkTextGranularity granularity) {
    switch (granularity) {
        case ATK_TEXT_GRANULARITY_CHAR:
            return AccessibleText::Unit::character;
        case ATK_TEXT_GRANULARITY_WORD:
            return AccessibleText::Unit::word;
        default:
            return AccessibleText::Unit::line;
    }
}

gchar* text_at(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    return range_text(text, text_of(text).around(offset, unit_of_boundary(boundary)), start, end);
}

gchar* string_at(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                 gint* end) {
    return range_text(text, text_of(text).around(offset, unit_of_granularity(granularity)), start,
                      end);
}

gunichar character_at(AtkText* text, gint offset) {
    return text_of(text).at(offset);
}
gint character_count(AtkText* text) {
    return text_of(text).characters();
}
// The node keeps no caret, so the start of the text stands for it.
gint caret_offset(AtkText*) {
    return 0;
}
gint no_selections(AtkText*) {
    return 0;
}

// Fills the slots this text answers; the others stay as ATK set them up.
void text_init(gpointer iface, gpointer) {
    auto* t = static_cast<AtkTextIface*>(iface);
    t->get_text = text_between;
    t->get_text_at_offset = text_at;
    t->get_string_at_offset = string_at;
    t->get_character_at_offset = character_at;
    t->get_character_count = character_count;
    t->get_caret_offset = caret_offset;
    t->get_n_selections = no_selections;
}

// ---- A slider over the days of the year ----

void set_double(GValue* value, double number) {
    // A GValue of type 0 has not been initialised and cannot be set yet, while initialising one
    // twice is an error. One that comes with a type must already hold a double.
    if (G_VALUE_TYPE(value) == 0) lib->value_init(value, G_TYPE_DOUBLE);
    lib->value_set_double(value, number);
}

void current_value(AtkValue* value, GValue* out) {
    set_double(out, node_of(value).value);
}
// The limits here and in maximum_value() must agree with range(), which gives the same numbers
// through ATK's newer call.
void minimum_value(AtkValue*, GValue* out) {
    set_double(out, 1);
}
void maximum_value(AtkValue*, GValue* out) {
    set_double(out, 365);
}
void minimum_increment(AtkValue*, GValue* out) {
    set_double(out, 1);
}

// Either pointer may be null when the caller wants only the other half. The text is a copy the
// caller frees.
void value_and_text(AtkValue* value, gdouble* number, gchar** text) {
    const AtkNode& node = node_of(value);
    if (number) *number = node.value;
    if (text) *text = lib->strdup(node.value_text.c_str());
}

// Made anew on each call, as the caller owns and frees it.
AtkRange* range(AtkValue*) {
    return lib->range_new(1, 365, nullptr);
}
gdouble increment(AtkValue*) {
    return 1;
}

void value_init(gpointer iface, gpointer) {
    auto* v = static_cast<AtkValueIface*>(iface);
    v->get_current_value = current_value;
    v->get_minimum_value = minimum_value;
    v->get_maximum_value = maximum_value;
    v->get_minimum_increment = minimum_increment;
    v->get_value_and_text = value_and_text;
    v->get_range = range;
    v->get_increment = increment;
}

// ---- A list with one row selected ----

gint selection_count(AtkSelection* list) {
    return node_of(list).selected_child >= 0 ? 1 : 0;
}

// `i` counts among the selected rows, not all rows: with row 4 selected, 0 gives row 4 and any
// other number null. ref_child() adds the caller's reference.
AtkObject* ref_selection(AtkSelection* list, gint i) {
    const AtkNode& node = node_of(list);
    if (i != 0 || node.selected_child < 0) return nullptr;
    return ref_child(ATK_OBJECT(list), node.selected_child);
}

// Here `i` is a row's place in the list, unlike in ref_selection(). Without the test for i >= 0,
// -1 would match the -1 of a list with nothing selected.
gboolean child_selected(AtkSelection* list, gint i) {
    return node_of(list).selected_child == i && i >= 0;
}

void selection_init(gpointer iface, gpointer) {
    auto* s = static_cast<AtkSelectionIface*>(iface);
    s->get_selection_count = selection_count;
    s->ref_selection = ref_selection;
    s->is_child_selected = child_selected;
}

// AtkWindow brings signals and no methods to fill in. The frame needs the interface so that
// window_focused() can emit "activate" and "deactivate" on it.
void window_init(gpointer, gpointer) {}

struct Types {
    GType plain, frame, list, slider, text;
};

const Types& types() {
    // GObject takes a type name only once per process, so the registration sits in a static. The
    // first call must come after `lib` is set.
    static const Types made = [] {
        Types t{};
        t.plain = lib->type_register_static_simple(lib->object_get_type(), "NascoraAccessible",
                                                   sizeof(Class), class_init, sizeof(Instance),
                                                   nullptr, GTypeFlags(0));
        auto derive = [&](const char* name, GType iface, GInterfaceInitFunc init) {
            GType type = lib->type_register_static_simple(t.plain, name, sizeof(Class), nullptr,
                                                          sizeof(Instance), nullptr, GTypeFlags(0));
            GInterfaceInfo info = {init, nullptr, nullptr};
            lib->type_add_interface_static(type, iface, &info);
            return type;
        };
        t.frame = derive("NascoraFrame", lib->window_get_type(), window_init);
        t.list = derive("NascoraList", lib->selection_get_type(), selection_init);
        t.slider = derive("NascoraSlider", lib->value_get_type(), value_init);
        t.text = derive("NascoraText", lib->text_get_type(), text_init);
        return t;
    }();
    return made;
}

AtkObject* get_root() {
    return root;
}
const gchar* toolkit_name() {
    return "Nascora";
}
const gchar* toolkit_version() {
    return "1";
}

}  // namespace

AtkWidgets::AtkWidgets(const AtkLibrary& atk) : atk_(atk) {
    // Has to come first: types() and the functions ATK calls back go through it.
    lib = &atk;
    application_ = make(types().plain, ATK_ROLE_APPLICATION, "Nascora", nullptr);
    frame_ = make(types().frame, ATK_ROLE_FRAME, "Nascora", application_);
    // make() has set the frame's parent, but the list that n_children() and ref_child() read is
    // separate and must be filled too.
    node_of(application_).children = {frame_};
    root = application_;
    // The reference is never given back, so the class keeps the functions put into it here.
    auto* util = static_cast<AtkUtilClass*>(atk.type_class_ref(atk.util_get_type()));
    util->get_root = get_root;
    util->get_toolkit_name = toolkit_name;
    util->get_toolkit_version = toolkit_version;
    keep_key_listeners(util);
}

AtkObject* AtkWidgets::make(GType type, AtkRole role, const std::string& name, AtkObject* parent) {
    auto* object = static_cast<AtkObject*>(atk_.object_new(type, nullptr));
    auto* node = new AtkNode;  // lives as long as its object, which is never freed
    node->object = object;
    // The node goes in before the setters below: a property change can lead a listener to call the
    // functions above, which follow the node pointer without a check.
    reinterpret_cast<Instance*>(object)->node = node;
    atk_.object_set_role(object, role);
    atk_.object_set_name(object, name.c_str());
    if (parent) atk_.object_set_parent(object, parent);
    return object;
}

void AtkWidgets::retitle(const std::string& title) {
    // ATK's name is null when none is set, and is then taken as "". An unchanged title sends no
    // event.
    if (title != (frame_->name ? frame_->name : "")) atk_.object_set_name(frame_, title.c_str());
}

void AtkWidgets::window_focused(bool focused) {
    AtkNode& frame = node_of(frame_);
    if (frame.active == focused) return;
    // Set before the events go out, so that a listener asking for the states in response gets the
    // new ones.
    frame.active = focused;
    atk_.object_notify_state_change(frame_, ATK_STATE_ACTIVE, focused);
    atk_.signal_emit_by_name(frame_, focused ? "activate" : "deactivate");
    // What had the focus in the window has it again.
    if (focused && focused_) {
        AtkObject* again = focused_;
        // focus() returns at once for the object it already holds, so the pointer is cleared to
        // have the event sent again. No loss is announced, as focus() then sees no former object.
        focused_ = nullptr;
        focus(again);
    }
}

// The former object loses its flag before the next one gains it, so the two are never marked
// focused together. Null only takes the focus away.
void AtkWidgets::focus(AtkObject* object) {
    if (object == focused_) return;
    if (focused_) {
        node_of(focused_).focused = false;
        atk_.object_notify_state_change(focused_, ATK_STATE_FOCUSED, false);
    }
    focused_ = object;
    if (!object) return;
    node_of(object).focused = true;
    atk_.object_notify_state_change(object, ATK_STATE_FOCUSED, true);
}

void AtkWidgets::put_in_frame(AtkObject* widget) {
    AtkNode& frame = node_of(frame_);
    if (widget_) {
        // The widget taken away keeps its place until the focus has left
        // it: a screen reader reads the new focus as a move, not as the
        // page lost.
        frame.children = {widget_, widget};
        // 1 is the new widget's place in the list just set, after the old one at 0. show() takes
        // the old one out once the focus has moved.
        atk_.signal_emit_by_name(frame_, "children-changed::add", 1, widget);
    } else {
        frame.children = {widget};
        atk_.signal_emit_by_name(frame_, "children-changed::add", 0, widget);
    }
}

void AtkWidgets::show(const AccessibleScreen& screen) {
    // A new widget is made for the first screen, for another kind, and for a text under another
    // name. Other changes are made in the widget already there, so the focus need not leave it.
    bool fresh = !showing_ || screen.kind != shown_.kind ||
                 (screen.kind == AccessibleScreen::Kind::text && screen.name != shown_.name);
    if (showing_ && !fresh && screen == shown_) return;
    // Held for the remove event at the end, as widget_ is about to be replaced.
    AtkObject* before = widget_;
    if (fresh) {
        GType type = screen.kind == AccessibleScreen::Kind::list     ? types().list
                     : screen.kind == AccessibleScreen::Kind::slider ? types().slider
                                                                     : types().text;
        AtkRole role = screen.kind == AccessibleScreen::Kind::list     ? ATK_ROLE_LIST
                       : screen.kind == AccessibleScreen::Kind::slider ? ATK_ROLE_SLIDER
                                                                       : ATK_ROLE_PANEL;
        AtkObject* widget = make(type, role, screen.name, frame_);
        node_of(widget).focusable = true;
        // Must come before widget_ is set, because put_in_frame() takes widget_ as the one being
        // replaced.
        put_in_frame(widget);
        widget_ = widget;
    }
    // Contents and focus are set between the add and the remove event, while the frame still lists
    // both widgets.
    switch (screen.kind) {
        case AccessibleScreen::Kind::list:
            show_list(screen, fresh);
            break;
        case AccessibleScreen::Kind::slider:
            show_slider(screen, fresh);
            break;
        case AccessibleScreen::Kind::text:
            // Filled before the focus moves, since a screen reader may read the text as soon as it
            // hears of the focus.
            node_of(widget_).text = AccessibleText(screen.lines);
            if (!fresh && screen.name != shown_.name)
                atk_.object_set_name(widget_, screen.name.c_str());
            if (fresh) focus(widget_);
            break;
    }
    if (fresh && before) {
        AtkNode& frame = node_of(frame_);
        frame.children = {widget_};
        // The widget taken away stood at 0 in the pair, and that is the index the event names.
        atk_.signal_emit_by_name(frame_, "children-changed::remove", 0, before);
    }
    // Stored last: the steps above compare the new screen with the old one to find what changed.
    shown_ = screen;
    showing_ = true;
}

void AtkWidgets::show_list(const AccessibleScreen& screen, bool fresh) {
    AtkNode& list = node_of(widget_);
    // For a fresh list, shown_ still describes another widget's screen, whose lines must not pass
    // for rows of this one.
    std::vector<std::string> before = fresh ? std::vector<std::string>{} : shown_.lines;
    // A row whose text changed is a new item, which a screen reader then
    // says as the selection moving to it.
    std::vector<AtkObject*> items = list.children;
    // Going from {"a", "b"} to {"a", "c", "d"}, the resize adds a null third place; row 0 keeps
    // its item, and rows 1 and 2 get new ones.
    items.resize(screen.lines.size(), nullptr);
    for (size_t i = 0; i < screen.lines.size(); ++i) {
        if (items[i] && i < before.size() && before[i] == screen.lines[i]) continue;
        AtkObject* item = make(types().plain, ATK_ROLE_LIST_ITEM, screen.lines[i], widget_);
        node_of(item).selectable = true;
        node_of(item).focusable = true;
        items[i] = item;
    }
    // In place before any event below, so that a listener asking for a row's index or the row
    // count finds the new rows.
    list.children = items;
    if (!fresh && before.size() != screen.lines.size())
        atk_.signal_emit_by_name(widget_, "children-changed::add", 0,
                                 items.empty() ? nullptr : items[0]);
    int old = list.selected_child;
    AtkObject* old_item = focused_;
    list.selected_child = screen.selected;
    // With nothing selected the list itself takes the focus. `screen.selected` must be below the
    // number of rows.
    AtkObject* selected = screen.selected >= 0 ? items[screen.selected] : widget_;
    // Same item at the same place means nothing moved. A selected row whose text changed has the
    // old index but a new item, so it goes on and is announced.
    if (selected == old_item && old == screen.selected) return;
    // Only a row of this list is deselected. For a fresh list focused_ still lies in the widget
    // before it, and on the first screen it is null.
    if (old_item && old_item != widget_ && old_item->accessible_parent == widget_) {
        node_of(old_item).selected = false;
        atk_.object_notify_state_change(old_item, ATK_STATE_SELECTED, false);
    }
    if (selected != widget_) {
        node_of(selected).selected = true;
        atk_.object_notify_state_change(selected, ATK_STATE_SELECTED, true);
        atk_.signal_emit_by_name(widget_, "active-descendant-changed", selected);
        atk_.signal_emit_by_name(widget_, "selection-changed");
    }
    // Comes last, so that the row's selected state is already right when the focus event arrives.
    focus(selected);
}

void AtkWidgets::show_slider(const AccessibleScreen& screen, bool fresh) {
    AtkNode& slider = node_of(widget_);
    // Both are stored before the notification, because listeners answer it by reading them back
    // through current_value() or value_and_text().
    slider.value = screen.value;
    slider.value_text = screen.value_text;
    if (!fresh && screen.name != shown_.name) atk_.object_set_name(widget_, screen.name.c_str());
    // Compares the text, not the number: a value that moves under the same text sends no event.
    if (!fresh && screen.value_text != shown_.value_text)
        atk_.object_notify(G_OBJECT(widget_), "accessible-value");
    if (fresh) focus(widget_);
}

}  // namespace nascora
