// The open and save dialogs: the programs' filters as case-free name filters,
// and the real Qt dialog driven headless.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

#include "platform/FileDialogFilters.h"
#include "platform/linux/LinuxServices.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WhenModal.h"

namespace {

using namespace platform;
using testsupport::whenModalShows;
using Filters = std::vector<std::string>;

// dialogNameFilters splits the '|' list into description and pattern pairs. It appends each pair's
// patterns in parentheses, with ';' turned into spaces and every letter into a bracket of both
// cases. *.* becomes *, a description without a pattern gets *, and an empty description takes the
// pattern as its text. Existing ? and bracket sets such as [0-9x] are kept, and an empty filter
// gives no entries.
TEST(FileDialogFilters, PairsBecomeCaseFreeNameFilters) {
    const struct {
        const char* filter;
        Filters expected;
    } cases[] = {
        {"Lorikeet Menu (*.mnf)|*.MNF", {"Lorikeet Menu (*.mnf) (*.[mM][nN][fF])"}},
        {"Pictures (*.bmp;*.jpg)|*.bmp;*.JPG|All files (*.*)|*.*",
         {"Pictures (*.bmp;*.jpg) (*.[bB][mM][pP] *.[jJ][pP][gG])", "All files (*.*) (*)"}},
        {"Autorun.inf|Autorun.inf", {"Autorun.inf ([aA][uU][tT][oO][rR][uU][nN].[iI][nN][fF])"}},
        {"Sounds|*.wav|Odd pair", {"Sounds (*.[wW][aA][vV])", "Odd pair (*)"}},
        {"|*.txt", {"*.txt (*.[tT][xX][tT])"}},
        {"Numbered|file?[0-9x].b2", {"Numbered ([fF][iI][lL][eE]?[0-9x].[bB]2)"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(dialogNameFilters(c.filter), c.expected) << c.filter;
}

// Qt's own matching takes the converted patterns: both letter cases match.
TEST(FileDialogFilters, QtMatchesEitherLetterCase) {
    testsupport::TempDir dir;
    for (const char* name : {"a.MNF", "b.mnf", "c.Mnf", "d.txt", "e.mnf.bak"})
        testsupport::writeFile(dir.file(name), "");
    // The patterns lie inside the last parenthesis. Starting at rfind('(')+1 with length
    // size-pos-2 skips both the opening and the closing parenthesis.
    const auto filter = dialogNameFilters("Lorikeet Menu (*.mnf)|*.MNF").at(0);
    const QString patterns =
        QString::fromStdString(filter.substr(filter.rfind('(') + 1, filter.size() - filter.rfind('(') - 2));
    const QStringList found = QDir(QString::fromStdString(dir.path().string()))
                                  .entryList(patterns.split(' '), QDir::Files, QDir::Name);
    // e.mnf.bak is excluded because a pattern must match the whole name, and d.txt fails on its
    // extension.
    EXPECT_EQ(found, (QStringList{"a.MNF", "b.mnf", "c.Mnf"}));
}

// Each test gets a real Dialogs from a fresh LinuxServices and a new temporary folder to point the
// dialog at.
class RealFileDialog : public ::testing::Test {
protected:
    LinuxServices m_linux;
    Dialogs& dialogs() { return *m_linux.all().dialogs; }
    testsupport::TempDir m_dir;
    QString folder() const { return QString::fromStdString(m_dir.path().string()); }
};

TEST_F(RealFileDialog, OpenShowsTheRequestAndReturnsTheChosenFile) {
    testsupport::writeFile(m_dir.file("Main.MNF"), "");
    FileDialogRequest request;
    request.title = "Open Menu";
    request.filter = "Lorikeet Menu (*.mnf)|*.MNF|All files (*.*)|*.*";
    request.folder = m_dir.path().string();
    request.fileMustExist = true;
    QString title, directory;
    QStringList filters;
    QFileDialog::FileMode mode{};
    QFileDialog::AcceptMode accept{};
    bool detailsHidden = false;
    // The callback receives the QFileDialog that openFile shows. It records the dialog's setup,
    // then selects Main.MNF and accepts, and openFile must return that path.
    whenModalShows<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        directory = d->directory().absolutePath();
        filters = d->nameFilters();
        mode = d->fileMode();
        accept = d->acceptMode();
        detailsHidden = d->testOption(QFileDialog::HideNameFilterDetails);
        d->selectFile(folder() + "/Main.MNF");
        // The cast calls accept through QDialog's public declaration; because the call is virtual,
        // the file dialog's own accept still runs.
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(dialogs().openFile(request), m_dir.file("Main.MNF"));
    EXPECT_EQ(title, "Open Menu");
    EXPECT_EQ(directory, folder());
    EXPECT_EQ(filters, (QStringList{"Lorikeet Menu (*.mnf) (*.[mM][nN][fF])", "All files (*.*) (*)"}));
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(accept, QFileDialog::AcceptOpen);
    // Hiding the filter details keeps the long case-bracket patterns out of the filter list the
    // user sees.
    EXPECT_TRUE(detailsHidden);
}

TEST_F(RealFileDialog, SaveProposesTheNameAndAsksBeforeReplacingOnlyWhenTold) {
    // Both values of overwritePrompt are tried, and overwritePrompt must map to the absence of
    // DontConfirmOverwrite. Cancelling must make saveFile return nullopt.
    for (bool prompt : {true, false}) {
        FileDialogRequest request;
        request.title = "Save Menu As";
        request.filter = "Lorikeet Menu (*.mnf)|*.MNF";
        request.folder = m_dir.path().string();
        request.fileName = "Untitled.mnf";
        request.overwritePrompt = prompt;
        QString proposed;
        bool confirms = false;
        QFileDialog::AcceptMode accept{};
        whenModalShows<QFileDialog>([&](QFileDialog* d) {
            // If the dialog has no child with this object name, proposed stays empty and the name
            // check fails.
            auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
            proposed = edit ? edit->text() : QString();
            confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
            accept = d->acceptMode();
            d->reject();
        });
        EXPECT_EQ(dialogs().saveFile(request), std::nullopt);
        EXPECT_EQ(proposed, "Untitled.mnf");
        EXPECT_EQ(confirms, prompt);
        EXPECT_EQ(accept, QFileDialog::AcceptSave);
    }
}

// The dialog opens in its detail view, wide enough that the name, size and
// type columns all show.
TEST_F(RealFileDialog, OpensLargeEnoughForNameSizeAndType) {
    const std::string longName = "Spring catalogue of the walking tours.mnf";
    // 986000 bytes shows in the size column as about 963 KiB (986000 / 1024), a wide value to test
    // the column widths against.
    testsupport::writeFile(m_dir.file(longName), std::string(986000, 'x'));  // "963 KiB"
    // The open dialog and the save dialog are each measured and then rejected, so both calls must
    // return nullopt.
    for (bool save : {false, true}) {
        FileDialogRequest request;
        request.title = "Menus";
        request.filter = "Lorikeet Menu (*.mnf)|*.MNF";
        request.folder = m_dir.path().string();
        QFileDialog::ViewMode mode{};
        QSize size;
        int columnsEnd = 0, viewWidth = 0, nameRoom = 0, cutColumns = 0;
        whenModalShows<QFileDialog>([&](QFileDialog* d) {
            mode = d->viewMode();
            size = d->size();
            if (auto* view = d->findChild<QTreeView*>("treeView")) {
                const QHeaderView* header = view->header();
                // columnsEnd is the right edge of the third column in viewport coordinates.
                // Keeping it within the viewport width means the name, size and type columns show
                // without scrolling.
                columnsEnd = header->sectionViewportPosition(2) + header->sectionSize(2);
                viewWidth = view->viewport()->width();
                // nameRoom is the width the name column has left after the long name's text, which
                // must hold the icon.
                nameRoom = header->sectionSize(0) -
                           view->fontMetrics().horizontalAdvance(QString::fromStdString(longName));
                // Once the folder's entries are in, the size, type and date
                // columns show them whole.
                const QAbstractItemModel* model = view->model();
                // The folder's rows can arrive after the dialog shows, so the test waits up to 60
                // seconds for them. It then processes events so the column sizes reflect the new
                // rows.
                EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) > 0; }, 60000));
                QApplication::processEvents();
                for (int column = 1; column < header->count(); ++column)
                    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                        // What the view would give the cell to show it whole.
                        const QModelIndex cell = model->index(row, column, view->rootIndex());
                        // The option copies what the view gives its delegate for a displayed cell,
                        // so sizeHint yields the width needed to show the cell unelided. Any
                        // column narrower than that counts as cut.
                        QStyleOptionViewItem option;
                        option.initFrom(view);
                        option.font = view->font();
                        option.fontMetrics = view->fontMetrics();
                        option.features = QStyleOptionViewItem::HasDisplay;
                        if (header->sectionSize(column) <
                            view->itemDelegate()->sizeHint(option, cell).width())
                            ++cutColumns;
                    }
            }
            d->reject();
        });
        EXPECT_EQ(save ? dialogs().saveFile(request) : dialogs().openFile(request), std::nullopt);
        EXPECT_EQ(mode, QFileDialog::Detail);
        EXPECT_GE(size.width(), 640) << save;
        EXPECT_GE(size.height(), 400) << save;
        EXPECT_GT(columnsEnd, 0);
        EXPECT_LE(columnsEnd, viewWidth) << save;
        // The name column holds a long name beside its icon.
        EXPECT_GE(nameRoom, 24) << save;
        EXPECT_EQ(cutColumns, 0) << save;
    }
}

}  // namespace
