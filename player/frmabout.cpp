/*
 * Builds the player's About dialog: the product name in large bold type, a line with the player's
 * version read from its own program file, the maker's name and a default Close button, stacked in
 * one column. The dialog is sized from its contents but kept at least 240 pixels wide.
 */
#include "player/frmabout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/AnsiText.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace player {

TfrmAboutCls::TfrmAboutCls(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("About");
    // About1Click makes each About window with new and keeps no pointer to it, so the window
    // deletes itself once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* product = new QLabel("Lorikeet", this);
    product->setObjectName("lblProduct");
    QFont big = product->font();
    big.setPixelSize(18);
    big.setBold(true);
    product->setFont(big);

    // The player's own version, not that of the file whose package it shows.
    const std::string version = model::GetFileVersionText(platform::systemInfo().programFile(), 1).text;
    // An empty version text leaves "Menu player" alone, with no trailing space; otherwise one
    // space separates it from the version.
    auto* details = new QLabel(QString::fromUtf8(model::AnsiToUtf8(
                                   "Menu player" + (version.empty() ? std::string() : " " + version))),
                               this);
    details->setObjectName("lblVersion");
    auto* company = new QLabel("Lorikeet Software", this);
    company->setObjectName("lblCompany");

    auto* close = new QPushButton("&Close", this);
    close->setObjectName("btnClose");
    close->setDefault(true);
    // Close is the default button, so Enter closes the dialog as well.
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* column = new QVBoxLayout(this);
    column->addWidget(product);
    column->addWidget(details);
    column->addWidget(company);
    column->addSpacing(8);
    column->addWidget(close, 0, Qt::AlignRight);
    // As wide as the Windows player's, so the title bar has room for "About".
    setFixedSize(sizeHint().expandedTo(QSize(240, 0)));
}

}  // namespace player
