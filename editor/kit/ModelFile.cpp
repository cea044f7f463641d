/*
 * Runs the file prompts for loading and exporting a model, and turns each failure into a message
 * box and a false result. Loading reads the whole text before the caller's reader sees it;
 * exporting has the caller's writer finish before the target is touched.
 */
#include "editor/kit/ModelFile.h"

#include "editor/kit/Prompts.h"
#include "model/scene/SceneFile.h"

#include "foundation/Exception.h"
#include "foundation/ReplaceFile.h"

#include <wx/filedlg.h>

#include <exception>

namespace Tavik {

namespace {

std::string pathOf(wxString const& chosen)
{
    // The toolkit's file name conversion, so that a name the prompt shows is
    // the file it names.
    wxCharBuffer const bytes = chosen.fn_str();
    // A name that cannot be converted gives a null buffer, which must not reach the string
    // constructor; the path is then empty.
    return bytes.data() ? std::string(bytes.data()) : std::string();
}

wxString detailed(wxString const& failure, std::string const& detail)
{
    // Each byte becomes one character, so a detail that is not valid UTF-8 still yields a text to
    // show.
    return failure + "\nDetail: " + wxString::From8BitData(detail.data(), detail.size());
}

} // namespace

wxString ModelFileTexts::wildcard() const
{
    return description + " (*" + extension + ")|*" + extension + "|All files|*.*";
}

bool loadModelFile(ModelFileTexts const& texts, std::function<void(std::string const& text)> const& read,
                   wxWindow* parent)
{
    wxString const chosen = askFile(texts.loadTitle, wxEmptyString, texts.wildcard(), wxFD_OPEN, parent);
    if (chosen.empty())
        return false;
    wxString const failure = "Failed to load the file!";
    std::string text;
    try {
        text = readModelFile(pathOf(chosen));
    } catch (std::exception const& e) {
        showError(detailed(failure, e.what()), parent); // past the size limit
        return false;
    } catch (...) {
        showError(wxString("Failed to read the file!"), parent);
        return false;
    }
    // Kept apart from reading the file, so that the message tells which of the two failed. What
    // the reader changed before it threw is not taken back here.
    try {
        read(text);
        return true;
    } catch (My::Exception const& e) {
        showError(detailed(failure, e.what()), parent);
    } catch (std::exception const& e) {
        showError(detailed(failure, e.what()), parent);
    } catch (...) {
        showError(detailed(failure, "unknown error"), parent);
    }
    return false;
}

bool exportModelFile(ModelFileTexts const& texts, std::function<std::string()> const& write, wxWindow* parent)
{
    wxString const chosen =
        askFileToWrite(texts.saveTitle, wxEmptyString, texts.wildcard(), texts.extension, parent);
    if (chosen.empty())
        return false;
    // The whole text first: a model that cannot be written leaves the file alone.
    std::string text;
    wxString const failure = "Failed to save the file!";
    try {
        text = write();
    } catch (My::Exception const& e) {
        showError(detailed(failure, e.what()), parent);
        return false;
    } catch (std::exception const& e) {
        showError(detailed(failure, e.what()), parent);
        return false;
    } catch (...) {
        showError(detailed(failure, "unknown error"), parent);
        return false;
    }
    try {
        My::replaceFile(pathOf(chosen), [&text](std::ostream& out) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        });
        return true;
    } catch (...) {
        // No detail is given, whatever was thrown; the texts differ so that a disk failure is not
        // taken for a model that cannot be written.
        showError(wxString("Failed to write the file!"), parent);
    }
    return false;
}

} // namespace Tavik
