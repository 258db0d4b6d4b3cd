/*
 * Carries out "Save View as Cookbook". Choose asks for the title, the form and the file.
 * SaveViewAsCookbook then copies the listed records into recipes_, in category order if asked, and
 * writes them on a QThread. The worker sends progress to the dialog through queued calls and reads
 * cancelled_, which the dialog's Cancel and the destructor set. When the thread finishes, a
 * handler on the window's thread frees the copy, hides the dialog and reports the outcome; until
 * then running() blocks a second export.
 */
#include "CookbookExport.h"

#include "BookImages.h"
#include "BookRecipes.h"
#include "CategoryChapters.h"
#include "Cookbook.h"
#include "OpenBook.h"
#include "Prompts.h"
#include "RecordText.h"
#include "TitlePanel.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QThread>

#include <numeric>

namespace {

// The file a cookbook is first offered under: its title, in the documents folder.
zstring suggested_path(const zstring& title, bool epub)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the platform gives no documents folder.
    if (folder.isEmpty())
        folder = QDir::homePath();
    QString name = QString::fromUtf8(title.c_str()).replace('/', '-');
    // A blank title becomes "Cookbook", and slashes become dashes so that the title stays one file
    // name: "Soups/Stews" gives "Soups-Stews.pdf".
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Cookbook");
    return zstring((folder + "/" + name + (epub ? ".epub" : ".pdf")).toLocal8Bit().toStdString());
}

}  // namespace

CookbookExport::CookbookExport(const OpenBook& book, const TitlePanel& titles, Prompts& prompts, QWidget& window)
    : QObject(&window)
    , book_(book)
    , titles_(titles)
    , prompts_(prompts)
    , window_(window)
    , progress_(new QProgressDialog(&window))
{
    progress_->setObjectName("CookbookProgress");
    progress_->setWindowTitle(QStringLiteral("Save View as Cookbook"));
    progress_->setWindowModality(Qt::WindowModal);
    // The dialog is reset and hidden by hand when the worker ends, not when it reaches its
    // maximum.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(0);
    // Reset at once, so that with a minimum duration of 0 the dialog does not show itself before
    // an export starts.
    progress_->reset();
    connect(progress_, &QProgressDialog::canceled, this, [this] { cancelled_ = true; });
}

CookbookExport::~CookbookExport()
{
    if (worker_) {
        cancelled_ = true;
        // Blocks until the worker thread ends; the worker sees cancelled_ at its next progress
        // call.
        worker_->wait();
    }
}

bool CookbookExport::Choose(Prompts::CookbookChoice& choice, zstring& path)
{
    choice.title = zstring(display_text(book_.book().title()).toUtf8().toStdString());
    if (prompts_.run_cookbook(choice) != Prompts::DialogResult::ok)
        return false;
    path = suggested_path(choice.title, choice.epub);
    if (!prompts_.save_file(path, choice.epub))
        return false;
    // A name without the form's ending gets it, so the form chosen is the one written.
    const QString ending = choice.epub ? QStringLiteral(".epub") : QStringLiteral(".pdf");
    QString chosen = QString::fromLocal8Bit(path.c_str());
    // "soups" becomes "soups.epub" when EPUB was chosen; a name that cookbook_form recognises is
    // kept as typed.
    if (cookbook_form(chosen) == CookbookForm::none) {
        chosen += ending;
        path = zstring(chosen.toLocal8Bit().toStdString());
    }
    // An existing file is replaced only after the user confirms.
    return !QFileInfo::exists(chosen) || prompts_.confirm_overwrite(path);
}

void CookbookExport::SaveViewAsCookbook()
{
    if (running())
        return;
    Prompts::CookbookChoice choice;
    zstring path;
    if (!Choose(choice, path))
        return;

    // With by_category, category_order reorders the positions and fills chapters_; otherwise
    // chapters_ is cleared so that chapters from an earlier export do not carry over.
    std::vector<unsigned> listed = titles_.listed_positions();
    if (choice.by_category)
        listed = category_order(book_.book(), listed, chapters_);
    else
        chapters_.clear();
    // A copy of the records, so that the worker reads the records through recipes_ and not through
    // the open book.
    recipes_ = std::make_unique<SafeFile>();
    for (const unsigned position : listed)
        recipes_->records().append(book_.record(position));
    CookbookInfo info;
    info.title = QString::fromUtf8(choice.title.c_str());
    info.picture = book_print_image(book_.book().icon_number());
    info.date = QDate::currentDate();

    cancelled_ = false;
    progress_->setLabelText(QStringLiteral("Writing the cookbook \u201c%1\u201d...").arg(info.title));
    // A range of 0..0 shows a busy bar until the first progress call switches it to 0..1000.
    progress_->setRange(0, 0);
    progress_->setValue(0);
    progress_->show();
    // Starts as failed until the worker sets it; it is shared so that the finished handler reads
    // what the worker wrote.
    auto result = std::make_shared<CookbookResult>(CookbookResult::failed);
    auto error = std::make_shared<QString>();
    const QString file = QString::fromLocal8Bit(path.c_str());
    worker_ = QThread::create([this, file, info, result, error] {
        // Positions 0 to n-1 index the copy in recipes_, which is already in the chosen order.
        std::vector<unsigned> positions(recipes_->record_count());
        std::iota(positions.begin(), positions.end(), 0u);
        const BookRecipes recipes(*recipes_, std::move(positions), chapters_);
        int shown = -1;
        const CookbookProgress progress = [this, &shown](std::size_t done, std::size_t total) {
            // Progress in thousandths: 37 of 200 recipes gives 185. A value is posted to the
            // dialog only when it changes.
            const int permille = total ? static_cast<int>(done * 1000 / total) : 0;
            if (permille != shown) {
                shown = permille;
                QMetaObject::invokeMethod(progress_, [this, permille] {
                    progress_->setRange(0, 1000);
                    progress_->setValue(permille);
                });
            }
            return !cancelled_;
        };
        *result = write_cookbook(file, recipes, info, progress, *error);
    });
    connect(worker_, &QThread::finished, this, [this, path, result, error] {
        // Deleted later, because this handler runs from the thread object's own signal.
        worker_->deleteLater();
        worker_ = nullptr;
        recipes_.reset();
        progress_->reset();
        progress_->hide();
        if (*result == CookbookResult::written)
            emit statusMessage(zstring("Cookbook saved as ") + path + ".");
        else if (*result == CookbookResult::cancelled)
            emit statusMessage("Cookbook cancelled; nothing was written.");
        else
            emit statusMessage(zstring("Unable to write the cookbook: ") + error->toUtf8().constData());
        // Emitted for every outcome after worker_ is cleared, so running() is already false for
        // anything that listens.
        emit finished();
    });
    worker_->start();
}
