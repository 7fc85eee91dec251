/*
 * Copies one file into a user folder and shows the outcome in a save dialog. Save runs the whole
 * path: it opens the dialog, has Folder build the target folder, lets Copy do the work and gives
 * its result to Report.
 */
#include "game/dialogs/CUserExport.h"

#include "umbr/gui/Server.h"
#include "umbr/gui/StaticText.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_string.h"

std::string CUserExport::SubFolder()
{
    const aLocaleServer* locale = aLocaleServer::GetInstance();
    const std::u16string* text = locale ? locale->FindString("VornCE_Folder", "") : nullptr;
    // Without a locale server or the text, the copy goes straight into the root folder.
    return text ? a_toNarrow(*text) + "\\" : std::string();
}

std::string CUserExport::Folder(const std::string& root) { return root + SubFolder(); }

CUserExport::Result CUserExport::Copy(const std::string& source, const std::string& folder, const std::string& fileName)
{
    const std::string destination = folder + fileName;
    // Tested before the source is read, so a second save of the same file reports Exists and never
    // overwrites.
    if (file_existsOnDisk(destination))
        return Result::Exists;
    // Nothing read, nothing written: an empty copy would pass for a saved one.
    aFile data;
    if (!data.Load(source))
        return Result::Failed;
    aFileServer* files = aFileServer::get();
    // The folder is made only after the source has loaded, so a failed read leaves no empty folder
    // behind.
    if (!file_dirExistsOnDisk(folder) && files)
        files->makeDir(folder);
    return file_write(destination, data.GetData(), data.GetSize()) ? Result::Saved : Result::Failed;
}

void CUserExport::Report(Result result, const Texts& texts, const std::string& destination, GUI::Widget* intro,
                         GUI::Widget* directory)
{
    const char* id = result == Result::Saved ? texts.saved : result == Result::Exists ? texts.exists : texts.failed;
    if (intro) {
        if (auto* text = dynamic_cast<GUI::StaticText*>(intro))
            text->SetTextNormalColor(result == Result::Saved ? SavedColor : ProblemColor);
        const aLocaleServer* locale = aLocaleServer::GetInstance();
        // Without a locale server the text's id itself is shown.
        intro->SetText(locale ? locale->GetString(id, "") : a_utf8ToWide(id));
    }
    if (directory) {
        aFileServer* files = aFileServer::get();
        directory->SetText(a_utf8ToWide(files ? files->manglePath(destination) : destination));
    }
}

void CUserExport::Save(const ReportDialog& dialog, const std::string& source, const std::string& root,
                       const std::string& fileName, const Texts& texts)
{
    if (dialog.window) {
        dialog.window->SetVisible(true);
        dialog.window->BringToFront();
    }
    if (GUI::Server* server = GUI::Server::Find())
        server->SetMouseOverWidget(nullptr);
    // The dialog is already open here; its texts stay as they were.
    if (fileName.empty())
        return;
    const std::string folder = Folder(root);
    Report(Copy(source, folder, fileName), texts, folder + fileName, dialog.intro, dialog.directory);
}
