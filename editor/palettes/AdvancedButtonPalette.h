// Palette 6, "Advanced Button Properties": the current button's height (with
// Set All Heights and Set as Default), its divider, and the viewer it needs,
// which Retrieve asks the desktop for.
#pragma once

#include <QObject>
#include <array>

#include "editor/palettes/ButtonPalettes.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QWidget;

namespace editor {

class EditorDocument;
class EditorSession;

class AdvancedButtonPalette : public QObject {
    Q_OBJECT
public:
    // Its edits go to the session's document; the preview is redrawn
    // through the session's windows.
    AdvancedButtonPalette(EditorSession& session, QWidget* body);

    // Shows the current button, or with none the empty state and the default
    // height. The caller sets Updating.
    void fill();
    // Retrieve reads the command from the other palette's box.
    void setCommandBox(QLineEdit* box) { m_command = box; }

    void ScrollBar1Change();
    void CheckBox2Click();
    void CheckBox5Click();
    void Button1Click();  // Set All Heights
    void Button2Click();  // Set as Default
    void Button4Click();  // Retrieve

private:
    EditorSession& m_session;
    EditorDocument& m_document;
    QLineEdit* m_command = nullptr;
    QScrollBar* m_scrollBar1;
    QSpinBox* m_heightBox;
    QCheckBox* m_checkBox2;
    QCheckBox* m_checkBox5;
    QGroupBox* m_viewerGroup;
    QLineEdit* m_edit9;
    QLineEdit* m_edit11;
    QCheckBox* m_checkBox6;
    std::array<TextBinding, 2> m_texts;
};

}  // namespace editor
