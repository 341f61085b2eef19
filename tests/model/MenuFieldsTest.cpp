// The field tables the reader, the writer, the dump and the editor share.
#include <gtest/gtest.h>

#include "model/MenuFields.h"
#include "model/MenuType.h"

namespace {

// Gives `field` of `record` a value no new record has.
template <class Record>
void change(const model::MenuField<Record>& field, Record& record) {
    // Int fields are reached through the pointer to member in number, text fields through the one
    // in text.
    if (field.kind == model::FieldKind::Int)
        record.*field.number = 7777;
    else
        record.*field.text = "changed";
}

// For each field, changes only that field on a fresh record and checks that only it differs from a
// default record, so no two entries name the same member. Each entry must also set exactly the
// pointer its kind uses.
template <class Record, std::size_t N>
void expectEachFieldItsOwnMember(const std::array<model::MenuField<Record>, N>& fields) {
    for (const auto& changed : fields) {
        Record record;
        change(changed, record);
        for (const auto& field : fields) {
            const bool differs = field.kind == model::FieldKind::Int
                                     ? record.*field.number != Record{}.*field.number
                                     : record.*field.text != Record{}.*field.text;
            EXPECT_EQ(differs, &field == &changed) << changed.name << " / " << field.name;
            EXPECT_EQ(field.kind == model::FieldKind::Int, field.number != nullptr) << field.name;
            EXPECT_EQ(field.kind == model::FieldKind::Text, field.text != nullptr) << field.name;
        }
    }
}

TEST(MenuFields, EachFieldIsAMemberOfItsOwn) {
    expectEachFieldItsOwnMember(model::MenuDocFields);
    expectEachFieldItsOwnMember(model::MenuButtonFields);
}

// Every listed member is changed, so the copy matches only if CopyMenuButton carries each of them.
TEST(MenuFields, TheButtonCopyTakesEveryMember) {
    model::TMenuButton source;
    for (const auto& field : model::MenuButtonFields) change(field, source);
    model::TMenuButton copy;
    model::CopyMenuButton(source, copy);
    EXPECT_EQ(copy, source);  // compares every member of the record
    // Fails if the changes left the record equal to a default one, which would make the check
    // above prove nothing.
    EXPECT_NE(copy, model::TMenuButton{});
}

}  // namespace
