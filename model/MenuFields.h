// The fields of a menu and of a button, each with its name and kind, in the
// order a menu file stores them. The reader, the writer, the dump tool, the
// button copy and the editor's palettes all go through these tables, so a
// field is named and ordered in one place.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/MenuType.h"

namespace model {

// Int fields are stored as tag 2, Text fields as tag 4.
enum class FieldKind { Int, Text };

template <class Record>
struct MenuField {
    const char* name;  // the design's name, as the dump shows it
    FieldKind kind;
    std::int32_t Record::*number = nullptr;  // Int
    std::string Record::*text = nullptr;     // Text

    constexpr int tag() const { return kind == FieldKind::Int ? 2 : 4; }
};

template <class Record>
constexpr MenuField<Record> IntField(const char* name, std::int32_t Record::*member) {
    return {name, FieldKind::Int, member, nullptr};
}

template <class Record>
constexpr MenuField<Record> TextField(const char* name, std::string Record::*member) {
    return {name, FieldKind::Text, nullptr, member};
}

// The body of a menu file, before the buttons.
inline constexpr std::array<MenuField<TMenuDoc>, 13> MenuDocFields = {
    TextField("Title", &TMenuDoc::Title),
    IntField("AnimateTitle", &TMenuDoc::AnimateTitle),
    IntField("ButtonGap", &TMenuDoc::ButtonGap),
    IntField("ImageWidth", &TMenuDoc::ImageWidth),
    IntField("ImageHeight", &TMenuDoc::ImageHeight),
    IntField("LockAspect", &TMenuDoc::LockAspect),
    IntField("AnimationMode", &TMenuDoc::AnimationMode),
    IntField("FrameDelay", &TMenuDoc::FrameDelay),
    IntField("Position", &TMenuDoc::Position),
    TextField("ExpiryYear", &TMenuDoc::ExpiryYear),
    TextField("ExpiryMonth", &TMenuDoc::ExpiryMonth),
    TextField("ExpiryDay", &TMenuDoc::ExpiryDay),
    TextField("ExpiryMessage", &TMenuDoc::ExpiryMessage),
};

// One button block; every member of TMenuButton.
inline constexpr std::array<MenuField<TMenuButton>, 12> MenuButtonFields = {
    TextField("Caption", &TMenuButton::Caption),
    TextField("Command", &TMenuButton::Command),
    TextField("CommandArgs", &TMenuButton::CommandArgs),
    IntField("MinimiseMenu", &TMenuButton::MinimiseMenu),
    IntField("ExitMenu", &TMenuButton::ExitMenu),
    IntField("MaximiseWindow", &TMenuButton::MaximiseWindow),
    IntField("NeedsViewer", &TMenuButton::NeedsViewer),
    TextField("ViewerName", &TMenuButton::ViewerName),
    TextField("ViewerVersion", &TMenuButton::ViewerVersion),
    IntField("ViewerOrAbove", &TMenuButton::ViewerOrAbove),
    IntField("Height", &TMenuButton::Height),
    IntField("DividerAfter", &TMenuButton::DividerAfter),
};

// Copies one field's value between two records.
template <class Record>
void CopyField(const MenuField<Record>& field, const Record& source, Record& destination) {
    if (field.kind == FieldKind::Int)
        destination.*field.number = source.*field.number;
    else
        destination.*field.text = source.*field.text;
}

}  // namespace model
