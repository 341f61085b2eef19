// Palette 3, "Menu Position": eleven radio buttons on a picture of a screen,
// one for each place the player can put its window, and the chosen place's
// name under them.
#pragma once

#include <QObject>
#include <QPoint>
#include <array>

#include "model/MenuType.h"

class QLabel;
class QRadioButton;
class QWidget;

namespace editor {

class EditorDocument;

// Where each position's radio button is centred on the screen area of the
// picture (161 x 112), position 0 first: roughly where the player's window
// would stand.
extern const std::array<QPoint, model::kPositionCount> kPositionSpots;

class MenuPositionPalette : public QObject {
    Q_OBJECT
public:
    MenuPositionPalette(EditorDocument& document, QWidget* body);

    // Checks the stored position's radio button and shows its name; a value
    // outside 0..10 shows as 0, as the player takes it.
    void fill();

    // Shared handler of Option1000..Option1010.
    void Option1000Click();

signals:
    void undoSnapshotWanted();

private:
    void showPosition(int position);

    EditorDocument& m_document;
    std::array<QRadioButton*, model::kPositionCount> m_options{};
    QLabel* m_name;
};

}  // namespace editor
