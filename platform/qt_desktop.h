/*
 * Declares QtDesktop, the Desktop implementation for the running Qt application. Every member
 * overrides the seam except folders, a static helper for where the program's files are. The
 * definitions are split between qt_desktop.cpp and qt_desktop_documents.cpp.
 */
#pragma once
// The desktop seam on the real Qt desktop.
#include "platform/desktop.h"
#include "platform/program_folders.h"

namespace curve {

// Has no fields of its own; each call works from Qt's application objects and QSettings.
class QtDesktop : public Desktop {
public:
    void message(QWidget* parent, const QString& text, const QString& title = {},
                 const QString& detail = {}) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt,
                                    const QString& title = {}) override;
    // openFileName and saveFileName start in the given folder with no filter. openFileDialog and
    // saveFileDialog start in the current directory, with a title and an all-files filter.
    QString openFileName(QWidget* parent, const QString& folder) override;
    QString saveFileName(QWidget* parent, const QString& folder) override;
    std::optional<QString> inputText(QWidget* parent, const QString& prompt, const QString& initial,
                                     const QString& title) override;
    // Returns the chosen path together with the picked filter, or an empty choice on cancel.
    SaveChoice saveFileAs(QWidget* parent, const QString& title, const QString& suggested,
                          const QStringList& filters) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    PrintResult printDocument(QWidget* parent, const QTextDocument& document,
                              const QString& selectionHtml, const QString& docName) override;
    PrintResult printScreen(QWidget* window, const QString& docName) override;
    std::optional<QString> startProgram(const QStringList& programs) override;
    QString setting(const QString& section, const QString& key, const QString& fallback) override;
    void setSetting(const QString& section, const QString& key, const QString& value) override;
    void pause(std::chrono::milliseconds duration) override;
    QString programFolder() override;
    QString openFileDialog(QWidget* parent, const QString& title) override;
    QString saveFileDialog(QWidget* parent, const QString& title) override;
    PrintResult printRichText(QWidget* parent, const QTextDocument& document,
                              bool selectionPreselected, const QString& docName,
                              bool unwrapped) override;
    void pageSetupDialog(QWidget* parent) override;
    // The stored page setup laid over the default layout; pageSetupDialog writes what this reads.
    QPageLayout pageLayout() override;
    // Hands data over to the application clipboard.
    void setClipboard(QMimeData* data) override;
    std::unique_ptr<QMimeData> clipboardData() override;
    std::optional<int> chooseItem(QWidget* parent, const QString& title, const QString& prompt,
                                  const QStringList& items) override;
    PrintResult printImage(QWidget* parent, const QImage& image, const QString& docName) override;
    QString dataFolder() override;

    // The program's folders as this process finds them (see program_folders.h).
    static ProgramFolders folders();
};

} // namespace curve
