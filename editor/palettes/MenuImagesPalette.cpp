/*
 * Builds the Menu Images palette: a toolbar, a frame counter, a thumbnail panel, width and height
 * bars, the aspect lock, an animation mode list and a frame-delay box. Most commands run through
 * the EditorSession, such as opening, adding, replacing, deleting, stepping and moving frames, and
 * the aspect lock. The document's CurrentFrame counts from 1, and ShowFrame clamps it into
 * 1..FrameCount before indexing Frames and redrawing the thumbnail. The m_sizeSync flag and the
 * document's Updating flag keep bar moves made by the code from being taken as edits. A QTimer
 * drives ButtonAni, which asks model::animationStep which frame the preview shows next.
 */
#include "editor/palettes/MenuImagesPalette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "editor/core/EditorSession.h"
#include "editor/core/FrameCommands.h"
#include "editor/palettes/PaletteControls.h"
#include "gui/Frames.h"
#include "gui/ToolIcons.h"
#include "model/CompactFrames.h"
#include "model/CorvexUtils.h"
#include "model/FrameScaling.h"
#include "model/Limits.h"
#include "model/MenuBehaviour.h"
#include "model/UBmpArray.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace editor {

namespace {

// The picture area inside Panel3; the panel itself is 2 px larger each way (203 x 117) to make
// room for its 1 px sunken border.
constexpr QSize kThumbnail(201, 115);
constexpr const char* kOneImageMessage = "You must have at least one image for your menu";
// The text Edit10 starts with, and the text it falls back to whenever it does not hold an integer.
constexpr const char* kDefaultDelay = "20";

// Every toolbar button is 23 x 22, auto-raised, and takes its icon from the parent's current
// style.
QToolButton* toolButton(QWidget* parent, const char* name, const char* hint, gui::ToolIcon icon, int x,
                        int y) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setIcon(gui::toolIcon(icon, parent->style()));
    button->setAutoRaise(true);
    button->setGeometry(x, y, 23, 22);
    return button;
}

// The start value is only what the bar shows until fill sets the document's size; the page step is
// 40 units per click in the trough.
QScrollBar* sizeBar(QWidget* parent, const char* name, int min, int max, int start, int y) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(min, max);
    bar->setPageStep(40);
    bar->setValue(start);
    bar->setGeometry(8, y, 199, 16);
    return bar;
}

}  // namespace

MenuImagesPalette::MenuImagesPalette(EditorSession& session, QWidget* body)
    : QObject(body), m_session(session), m_document(session.document()) {
    setObjectName(QStringLiteral("MenuImagesPalette"));

    // The table drives creation; an entry with a null handler, SaveImageButton here, is created
    // but left unconnected.
    struct Button {
        const char* name;
        const char* hint;
        gui::ToolIcon icon;
        int x, y;
        void (MenuImagesPalette::*handler)();
    };
    const Button buttons[] = {
        {"ToolButton5", "Open Image", gui::ToolIcon::Open, 4, 4, &MenuImagesPalette::ToolButton5Click},
        {"ToolButton44", "Add Image", gui::ToolIcon::AddImage, 27, 4, &MenuImagesPalette::ToolButton44Click},
        {"SaveImageButton", "Save Image", gui::ToolIcon::Save, 50, 4, nullptr},
        {"ToolButton16", "Cut", gui::ToolIcon::Cut, 81, 4, &MenuImagesPalette::ToolButton16Click},
        {"ToolButton17", "Copy", gui::ToolIcon::Copy, 104, 4, &MenuImagesPalette::ToolButton17Click},
        {"ToolButton20", "Paste", gui::ToolIcon::Paste, 127, 4, &MenuImagesPalette::ToolButton20Click},
        {"ToolButton21", "Delete", gui::ToolIcon::Delete, 158, 4, &MenuImagesPalette::ToolButton21Click},
        {"ToolButton6", "Original Image Size", gui::ToolIcon::OriginalSize, 189, 4,
         &MenuImagesPalette::ToolButton6Click},
        {"ToolButton39", "First Image", gui::ToolIcon::FirstFrame, 4, 30,
         &MenuImagesPalette::ToolButton39Click},
        {"ToolButton40", "Previous Image", gui::ToolIcon::PreviousFrame, 27, 30,
         &MenuImagesPalette::ToolButton40Click},
        {"ToolButton42", "Next Image", gui::ToolIcon::NextFrame, 84, 30,
         &MenuImagesPalette::ToolButton42Click},
        {"ToolButton43", "Last Image", gui::ToolIcon::LastFrame, 107, 30,
         &MenuImagesPalette::ToolButton43Click},
        {"ToolButton45", "Move Image Back in Queue", gui::ToolIcon::Previous, 138, 30,
         &MenuImagesPalette::ToolButton45Click},
        {"ToolButton46", "Move Image Forward in Queue", gui::ToolIcon::Next, 161, 30,
         &MenuImagesPalette::ToolButton46Click},
    };
    for (const Button& b : buttons) {
        QToolButton* button = toolButton(body, b.name, b.hint, b.icon, b.x, b.y);
        if (b.handler) connect(button, &QToolButton::clicked, this, b.handler);
    }
    m_frameBox = new QLineEdit(body);
    m_frameBox->setObjectName(QStringLiteral("txtTB001"));
    m_frameBox->setToolTip(QStringLiteral("Image Frame"));
    m_frameBox->setGeometry(51, 31, 32, 20);
    m_frameBox->setAlignment(Qt::AlignCenter);

    auto* panel = new QFrame(body);
    panel->setObjectName(QStringLiteral("Panel3"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    // Sized to the thumbnail plus the 1 px frame line on each side, so the labels placed at (1, 1)
    // fill the inside exactly.
    panel->setGeometry(6, 58, kThumbnail.width() + 2, kThumbnail.height() + 2);
    panel->setAutoFillBackground(true);
    QPalette workSpace = panel->palette();
    workSpace.setColor(QPalette::Window, kWorkSpace);
    panel->setPalette(workSpace);
    // The "(Image not set)" label and Image1 cover the same rectangle; ShowFrame hides the first
    // and shows the second.
    m_notSet = new QLabel(QStringLiteral("(Image not set)"), panel);
    m_notSet->setObjectName(QStringLiteral("Label3"));
    m_notSet->setGeometry(1, 1, kThumbnail.width(), kThumbnail.height());
    m_notSet->setAlignment(Qt::AlignCenter);
    m_image1 = new QLabel(panel);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setToolTip(QStringLiteral("Menu Background Image"));
    m_image1->setGeometry(1, 1, kThumbnail.width(), kThumbnail.height());
    m_image1->hide();

    const QLabel* widthLabel = placeLabel(body, QStringLiteral("Image Width"), 8, 182);
    m_width =
        sizeBar(body, "ScrollBar4", model::limits::kMinImageWidth, model::limits::kMaxImageWidth, 270, 201);
    numberBox(m_width, widthLabel, "spnImageWidth", 207);
    const QLabel* heightLabel = placeLabel(body, QStringLiteral("Image Height"), 8, 222);
    m_height =
        sizeBar(body, "ScrollBar5", model::limits::kMinImageHeight, model::limits::kMaxImageHeight, 220, 241);
    numberBox(m_height, heightLabel, "spnImageHeight", 207);
    connect(m_width, &QScrollBar::valueChanged, this, &MenuImagesPalette::ScrollBar4Change);
    connect(m_height, &QScrollBar::valueChanged, this, &MenuImagesPalette::ScrollBar5Change);

    m_lock = new QCheckBox(QStringLiteral("Lock Aspect Ratio"), body);
    m_lock->setObjectName(QStringLiteral("CheckBox1"));
    m_lock->setGeometry(8, 260, 199, 18);
    m_lock->setChecked(true);
    connect(m_lock, &QCheckBox::clicked, this, &MenuImagesPalette::CheckBox1Click);

    placeLabel(body, QStringLiteral("Image Animation"), 8, 282);
    m_mode = new QComboBox(body);
    m_mode->setObjectName(QStringLiteral("ComboBox3"));
    for (const char* text : model::AnimationModeTexts) m_mode->addItem(QString::fromLatin1(text));
    m_mode->setGeometry(8, 298, 170, 22);
    // Ignores signals raised during an update, index -1 (an emptied list) and a choice equal to
    // the stored mode, so only a real choice marks the document modified.
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_document.Updating || index < 0 || m_document.doc.AnimationMode == index) return;
        m_document.doc.AnimationMode = index;
        m_document.Modified = true;
    });
    m_animate = toolButton(body, "ToolButton15", "Animate buttons now", gui::ToolIcon::Play, 184, 298);
    connect(m_animate, &QToolButton::clicked, this, &MenuImagesPalette::ToolButton15Click);

    placeLabel(body, QStringLiteral("Animation Rate"), 8, 326);
    const QLabel* delayLabel = placeLabel(body, QStringLiteral("Frame Delay (ms):"), 8, 346);
    m_delay = new QLineEdit(QString::fromLatin1(kDefaultDelay), body);
    m_delay->setObjectName(QStringLiteral("Edit10"));
    // After its label whatever the font stands in for Tahoma.
    m_delay->setGeometry(std::max(110, delayLabel->x() + delayLabel->width() + 4), 343, 60, 21);
    connect(m_delay, &QLineEdit::textChanged, this, &MenuImagesPalette::Edit10Change);

    // Parented to the palette, so it lives as long as the palette does.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer, &QTimer::timeout, this, &MenuImagesPalette::Timer1Timer);

    // fill runs on every document change notice and itself ignores the parts it does not show.
    connect(&m_document, &EditorDocument::changed, this, &MenuImagesPalette::fill);
}

void MenuImagesPalette::fill(DocumentPart part) {
    // Only a whole-document or frames change refills the palette; other parts return at once.
    if (part != DocumentPart::Everything && part != DocumentPart::Frames) return;
    // A note about a picture read earlier says nothing about another menu.
    if (part == DocumentPart::Everything) m_session.windows().showStatus({});
    UpdatingGuard guard(m_document);
    const model::TMenuDoc& doc = m_document.doc;
    // m_sizeSync makes ScrollBar4Change and ScrollBar5Change return, so loading the stored size
    // neither applies the aspect lock nor writes the size back as an edit.
    m_sizeSync = true;
    m_width->setValue(doc.ImageWidth);
    m_height->setValue(doc.ImageHeight);
    m_sizeSync = false;
    m_lock->setChecked(doc.LockAspect != 0);
    // A stored mode outside the list shows the first entry; the document value itself is left as
    // stored, because the list's handler returns while updating.
    m_mode->setCurrentIndex(
        doc.AnimationMode >= 0 && doc.AnimationMode < model::kAnimationModeCount ? doc.AnimationMode : 0);
    showText(m_delay, QString::number(doc.FrameDelay));
    // Keeps the frame number valid for the loaded document: 5 with 3 frames becomes 3, and any
    // number with 0 frames becomes 1.
    m_document.CurrentFrame = std::clamp(m_document.CurrentFrame, 1, std::max(1, doc.FrameCount));
    ShowFrame();
}

void MenuImagesPalette::information(const std::string& text) {
    // An OK-only information box titled with the program's title.
    model::ShowMessageBox(text, platform::MsgInformation, platform::BtnOK, 0, -1, model::Program().AppTitle);
}

void MenuImagesPalette::drawMenu() {
    m_session.windows().drawPreview();
}

// Clamps to the bar's own range, so reading the bar back gives the value actually shown.
void MenuImagesPalette::setBar(QScrollBar* bar, int value) {
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

// Opening pictures -------------------------------------------------------------

std::optional<std::string> MenuImagesPalette::chooseImage() {
    // Handles pending events first, then opens the session's image dialog; an empty optional means
    // nothing was chosen.
    platform::events().processEvents();
    return m_session.windows().chooseOpenName(m_session.imageDialog());
}

bool MenuImagesPalette::openIntoCurrentFrame() {
    const auto path = chooseImage();
    // Returns false when the dialog was cancelled or the session did not open the picture.
    if (!path || !m_session.openImage(*path).done) return false;
    ShowFrame();
    return true;
}

void MenuImagesPalette::ToolButton5Click() {
    openIntoCurrentFrame();
    // Runs even when nothing was opened, so the lock setting is applied again and the preview
    // redrawn after every Open Image.
    CheckBox1Click();
    drawMenu();
    ShowFrame();
}

void MenuImagesPalette::ToolButton44Click() {
    // At the frame limit the command only beeps; no dialog opens.
    if (m_document.doc.FrameCount >= model::kMaxFrames) {
        platform::events().beep();
        return;
    }
    if (const auto path = chooseImage()) {
        // The first real picture takes the placeholder's place, and the
        // image size takes its aspect as Open Image's does.
        const bool placeholder = OnlyPlaceholder(m_document.doc);
        if (m_session.addImage(*path).done) {
            if (placeholder && m_lock->isChecked() && !m_document.Updating) lockAspect();
            ShowFrame();
        }
    }
    // The preview is redrawn even when the dialog was cancelled, unless the document is updating.
    if (!m_document.Updating) drawMenu();
}

// The clipboard and deleting ----------------------------------------------------

void MenuImagesPalette::ToolButton16Click() {
    // Cut is Copy followed by Delete, but it refuses to leave the menu without a frame: with one
    // frame it only shows the message.
    if (m_document.doc.FrameCount <= 1) {
        information(kOneImageMessage);
        return;
    }
    ToolButton17Click();
    ToolButton21Click();
}

void MenuImagesPalette::ToolButton17Click() {
    // The current frame is decoded into a whole picture first; a frame that cannot be decoded
    // shows the decoder's refusal and nothing is copied.
    const model::WholeFrame frame =
        model::DecodeWhole(m_document.doc.Frames[static_cast<std::size_t>(m_document.CurrentFrame - 1)]);
    if (!frame) {
        information(frame.refusal);
        return;
    }
    platform::ClipboardPicture picture;
    picture.width = frame.picture.width;
    picture.height = frame.picture.height;
    // Running out of memory while copying the pixels shows a message and leaves the clipboard
    // untouched.
    try {
        picture.pixels.assign(frame.picture.pixels.begin(), frame.picture.pixels.end());
    } catch (const std::bad_alloc&) {
        information(model::kNoMemoryForFrameMessage);
        return;
    }
    platform::clipboard().setPicture(picture);
}

void MenuImagesPalette::ToolButton20Click() {
    // Only a picture of an allowed size whose pixel count is exactly width times height is pasted;
    // a 10 x 20 picture must carry 200 pixels. Anything else pastes nothing.
    if (auto picture = platform::clipboard().picture();
        picture && gui::pictureSizeAllowed(picture->width, picture->height) &&
        picture->pixels.size() == static_cast<std::size_t>(picture->width) * picture->height) {
        // A fresh picture: the frame's compact form, if it had one, is left behind.
        model::Picture frame;
        frame.width = picture->width;
        frame.height = picture->height;
        frame.pixels.assign(picture->pixels.begin(), picture->pixels.end());
        // Only the low 24 bits of each pixel are kept; the top byte is cleared.
        for (auto& pixel : frame.pixels.edit()) pixel &= 0x00FFFFFFu;
        m_session.replaceFrame(std::move(frame), "");
        ShowFrame();
    }
    if (m_document.CurrentFrame == 1) drawMenu();
}

void MenuImagesPalette::ToolButton21Click() {
    const Outcome deleted = m_session.deleteFrame();
    // When the session refuses, for example on the last frame, its message is shown and the
    // palette is not redrawn.
    if (!deleted.done) {
        information(deleted.message);
        return;
    }
    ShowFrame();
    if (m_document.CurrentFrame == 1) drawMenu();
}

void MenuImagesPalette::ToolButton6Click() {
    const model::Picture& frame =
        m_document.doc.Frames[static_cast<std::size_t>(m_document.CurrentFrame - 1)];
    // The bars keep within their ranges; with the lock the nearest size they
    // allow keeps the picture's proportions instead of squashing it.
    const QSize size =
        closestImageSize(QSize(frame.width, frame.height), QSize(m_width->minimum(), m_height->minimum()),
                         QSize(m_width->maximum(), m_height->maximum()), m_lock->isChecked());
    // Both flags are set so the bars' change handlers return without applying the lock again; the
    // document then takes the bars' final, clamped values.
    m_document.Updating = true;
    m_sizeSync = true;
    setBar(m_width, size.width());
    setBar(m_height, size.height());
    m_document.Updating = false;
    m_sizeSync = false;
    m_document.doc.ImageWidth = m_width->value();
    m_document.doc.ImageHeight = m_height->value();
    drawMenu();
    // A picture larger or smaller than the bars allow is shown at the clamped size and the person
    // is told.
    if (m_width->value() != frame.width || m_height->value() != frame.height)
        information("Unable to set to original image size, set to closest possible.");
}

// Navigation and the queue ----------------------------------------------------------

void MenuImagesPalette::ToolButton39Click() {
    // First and Last set the number directly; ShowFrame clamps it, so Last with no frames shows
    // frame 1.
    m_document.CurrentFrame = 1;
    ShowFrame();
}

void MenuImagesPalette::ToolButton40Click() {
    // The session refuses at the end of the queue; the palette then only beeps.
    if (!m_session.previousFrame().done) {
        platform::events().beep();
        return;
    }
    ShowFrame();
}

void MenuImagesPalette::ToolButton42Click() {
    if (!m_session.nextFrame().done) {
        platform::events().beep();
        return;
    }
    ShowFrame();
}

void MenuImagesPalette::ToolButton43Click() {
    m_document.CurrentFrame = m_document.doc.FrameCount;
    ShowFrame();
}

void MenuImagesPalette::ToolButton45Click() {
    showMove(m_session.moveFrameBack());
}

void MenuImagesPalette::ToolButton46Click() {
    showMove(m_session.moveFrameForward());
}

void MenuImagesPalette::showMove(const Outcome& moved) {
    if (!moved.done) {
        information(moved.message);
        return;
    }
    ShowFrame();
    drawMenu();
}

// The image size ----------------------------------------------------------------------

void MenuImagesPalette::ScrollBar4Change() {
    sizeBarChanged(true);
}

void MenuImagesPalette::ScrollBar5Change() {
    sizeBarChanged(false);
}

// The number box beside the bar follows it; with the lock ticked the other bar
// follows in the aspect of frame 1 (not of the frame shown).
void MenuImagesPalette::sizeBarChanged(bool width) {
    QScrollBar* bar = width ? m_width : m_height;
    QScrollBar* other = width ? m_height : m_width;
    // Moves made by the code under m_sizeSync or Updating are not edits and change nothing.
    if (m_sizeSync || m_document.Updating) return;
    if (m_lock->isChecked()) {
        platform::events().processEvents();
        // The proportions always come from frame 1, whichever frame is shown.
        const model::Picture& first = m_document.doc.Frames[0];
        const auto follow = width ? followHeight(bar->value(), first.width, first.height)
                                  : followWidth(bar->value(), first.width, first.height);
        // When no following size comes back, the other bar stays as it is and only this bar's
        // value is taken.
        if (follow) {
            // The flag stops the other bar's change handler from running and, through the lock,
            // moving this bar back.
            m_sizeSync = true;
            setBar(other, *follow);
            m_sizeSync = false;
        }
    }
    // Both sizes are written from the bars' final values, after any clamping by setBar.
    m_document.doc.ImageWidth = m_width->value();
    m_document.doc.ImageHeight = m_height->value();
    drawMenu();
    m_document.Modified = true;
}

void MenuImagesPalette::CheckBox1Click() {
    // When the session does not accept the lock change, the bars and preview are left alone.
    if (!m_session.lockAspect(m_lock->isChecked()).done) return;
    showImageSize();
    // Unticking does not redraw, because the stored size is left as it was.
    if (m_lock->isChecked()) drawMenu();
}

// The size the bars show, in frame 1's proportions, without a snapshot.
void MenuImagesPalette::lockAspect() {
    const model::Picture& first = m_document.doc.Frames[0];
    // A frame without a size has no aspect to keep.
    if (first.width <= 0 || first.height <= 0) return;
    // The current bar size is fitted to frame 1's proportions within both bars' limits, then
    // written straight to the document and shown on the bars.
    const QSize size = lockedImageSize(QSize(m_width->value(), m_height->value()), first.width, first.height,
                                       QSize(m_width->minimum(), m_height->minimum()),
                                       QSize(m_width->maximum(), m_height->maximum()));
    m_document.doc.ImageWidth = size.width();
    m_document.doc.ImageHeight = size.height();
    showImageSize();
    drawMenu();
    m_document.Modified = true;
}

void MenuImagesPalette::showImageSize() {
    // The flag makes both bars' handlers return, so showing the size does not lock it again or
    // mark the document modified.
    m_sizeSync = true;
    setBar(m_width, m_document.doc.ImageWidth);
    setBar(m_height, m_document.doc.ImageHeight);
    m_sizeSync = false;
}

void MenuImagesPalette::Edit10Change() {
    if (m_document.Updating) return;
    // Text that is not an integer beeps and becomes "20" under the guard, so setText's own change
    // signal is ignored; "2x" thus stores 20 unless 20 is already stored.
    if (!model::IsInteger(m_delay->text().toStdString())) {
        platform::events().beep();
        UpdatingGuard guard(m_document);
        m_delay->setText(QString::fromLatin1(kDefaultDelay));
    }
    const int delay = model::IntegerValue(m_delay->text().toStdString());
    // An unchanged delay leaves the Modified flag alone.
    if (delay == m_document.doc.FrameDelay) return;
    m_document.doc.FrameDelay = delay;
    m_document.Modified = true;
}

// The thumbnail ----------------------------------------------------------------------

void MenuImagesPalette::ShowFrame() {
    const model::TMenuDoc& doc = m_document.doc;
    // Clamps before indexing Frames, so an out-of-range number never reads past the list; 0
    // becomes 1.
    m_document.CurrentFrame = std::clamp(m_document.CurrentFrame, 1, std::max(1, doc.FrameCount));
    m_frameBox->setText(QString::number(m_document.CurrentFrame));
    const model::Picture& frame = doc.Frames[static_cast<std::size_t>(m_document.CurrentFrame - 1)];
    // One screen image per shown frame: redraws of the label reuse it.
    m_image1->setPixmap(QPixmap::fromImage(thumbnailImage(frame, kThumbnail, kWorkSpace)));
    // After the first ShowFrame the "(Image not set)" label stays hidden, since nothing here shows
    // it again.
    m_notSet->hide();
    m_image1->show();
}

// The preview animation ------------------------------------------------------------------

bool MenuImagesPalette::animating() const {
    return m_timer->isActive();
}

int MenuImagesPalette::frameDelay() const {
    // Read from the box rather than the document, so the delay being typed takes effect at once.
    return model::IntegerValue(m_delay->text().toStdString());
}

void MenuImagesPalette::ToolButton15Click() {
    // m_stopPicture is true while the button shows Stop; a click then returns it to Play and stops
    // the timer.
    if (m_stopPicture) {
        m_stopPicture = false;
        m_animate->setIcon(gui::toolIcon(gui::ToolIcon::Play, m_animate->style()));
        m_animate->setToolTip(QStringLiteral("Animate Image now"));
        m_timer->stop();
        return;
    }
    m_stopPicture = true;
    m_animate->setIcon(gui::toolIcon(gui::ToolIcon::Stop, m_animate->style()));
    m_animate->setToolTip(QStringLiteral("Stop image animation"));
    // Each start begins from a fresh animation state and the mode selected now.
    m_animation = {};
    m_animationMode = m_mode->currentIndex();
    // A Qt timer of 0 would fire continuously: 0 or less means stopped.
    if (frameDelay() > 0)
        m_timer->start(frameDelay());
    else
        m_timer->stop();
}

void MenuImagesPalette::Timer1Timer() {
    // Pending events are handled after every step, so the preview repaints between ticks.
    ButtonAni();
    platform::events().processEvents();
}

void MenuImagesPalette::ButtonAni() {
    // The mode is read again on every tick, so changing the list while playing takes effect on the
    // next step.
    m_animationMode = m_mode->currentIndex();
    // The interval follows the delay box while playing; a delay of 0 or less stops the timer,
    // though this tick's step is still shown.
    if (m_timer->isActive()) {
        if (frameDelay() > 0)
            m_timer->setInterval(frameDelay());
        else
            m_timer->stop();
    }
    // A fresh draw in [0, 1) goes to animationStep on every tick, whatever the mode.
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const model::AnimationStep step =
        model::animationStep(m_animation, m_animationMode, m_document.doc.FrameCount, uniform(m_random));
    if (step.stop) m_timer->stop();
    // Only a frame number from 1 to FrameCount is shown; any other step value changes nothing in
    // the preview.
    if (step.show >= 1 && step.show <= m_document.doc.FrameCount)
        m_session.windows().showPreviewFrame(step.show);
}

}  // namespace editor
