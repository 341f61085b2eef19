// Palette 4, "Expiry Settings": the expiry date as three texts and the
// message the player shows once it has passed. The texts are kept as typed;
// changing them does not count as a change of the menu.
#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace editor {

class EditorDocument;

class ExpirySettingsPalette : public QObject {
    Q_OBJECT
public:
    ExpirySettingsPalette(EditorDocument& document, QWidget* body);

    void fill();

    // Shared change handler of Edit6, Edit7, Edit8 and Memo1.
    void ExpiryChange();

private:
    EditorDocument& m_document;
    QLineEdit* m_edit6;
    QLineEdit* m_edit7;
    QLineEdit* m_edit8;
    QPlainTextEdit* m_memo1;
};

}  // namespace editor
