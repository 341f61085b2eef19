#include "editor/palettes/MenuPositionPalette.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include "editor/core/EditorDocument.h"
#include "editor/palettes/PaletteArt.h"
#include "editor/palettes/PaletteControls.h"
#include "gui/MenuWidgets.h"

namespace editor {

// The corners at the corners; the quarters' centres; the two upper-middle
// places one third and three fifths of the way across the top row.
const std::array<QPoint, model::kPositionCount> kPositionSpots = {{
    {80, 56},    // Middle of Screen
    {10, 10},    // Top Left Corner
    {150, 10},   // Top Right Corner
    {10, 101},   // Bottom Left Corner
    {150, 101},  // Bottom Right Corner
    {40, 28},    // Middle Top Left
    {121, 28},   // Middle Top Right
    {40, 84},    // Middle Bottom Left
    {121, 84},   // Middle Bottom Right
    {61, 28},    // Upper Middle Left
    {98, 28},    // Upper Middle Right
}};

namespace {
// The screen picture and, inside it, the screen; the name stands on the
// monitor's lower edge.
constexpr QRect kPicture(19, 42, 177, 160);
constexpr QPoint kScreenOrigin(8, 8);
constexpr int kNameTop = 128;
}  // namespace

MenuPositionPalette::MenuPositionPalette(EditorDocument& document, QWidget* body)
    : QObject(body), m_document(document) {
    auto* question = new QLabel(QStringLiteral("Where would you like the menu to appear?"), body);
    question->setWordWrap(true);
    question->setGeometry(8, 10, 199, 28);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* screen = new QLabel(body);
    screen->setObjectName(QStringLiteral("imgScreen"));
    screen->setGeometry(kPicture);
    screen->setPixmap(QPixmap::fromImage(screenPicture(kPicture.size())));

    m_name = new QLabel(body);
    m_name->setObjectName(QStringLiteral("lblPosition"));
    m_name->setGeometry(kPicture.left(), kPicture.top() + kNameTop, kPicture.width(), 16);
    m_name->setAlignment(Qt::AlignCenter);
    QPalette silver = m_name->palette();
    silver.setColor(QPalette::WindowText, QColor(192, 192, 192));
    m_name->setPalette(silver);
    m_name->setForegroundRole(QPalette::WindowText);

    auto* group = new QButtonGroup(this);
    for (int i = 0; i < model::kPositionCount; ++i) {
        auto* option = new QRadioButton(body);
        option->setObjectName(QStringLiteral("Option%1").arg(1000 + i));
        option->setToolTip(QString::fromLatin1(model::PositionTexts[static_cast<std::size_t>(i)]));
        option->setFixedSize(option->sizeHint());
        const QPoint centre =
            kPicture.topLeft() + kScreenOrigin + kPositionSpots[static_cast<std::size_t>(i)];
        option->move(centre - QPoint(option->width() / 2, option->height() / 2));
        group->addButton(option, i);
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) Option1000Click();
        });
        m_options[static_cast<std::size_t>(i)] = option;
    }
    m_options[0]->setChecked(true);
    showPosition(0);
}

void MenuPositionPalette::fill() {
    UpdatingGuard updating(m_document);
    const int stored = m_document.doc.Position;
    const int position = stored >= 0 && stored < model::kPositionCount ? stored : 0;
    m_options[static_cast<std::size_t>(position)]->setChecked(true);
    showPosition(position);
}

void MenuPositionPalette::Option1000Click() {
    if (m_document.Updating) return;
    const int position = gui::controlNumber(sender());
    if (position < 0 || position >= model::kPositionCount) return;
    emit undoSnapshotWanted();
    m_document.doc.Position = position;
    showPosition(position);
    m_document.announce(DocumentPart::Position);
}

void MenuPositionPalette::showPosition(int position) {
    m_name->setText(QString::fromLatin1(model::PositionTexts[static_cast<std::size_t>(position)]));
}

}  // namespace editor
