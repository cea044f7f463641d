#ifndef TAVIK_TESTS_DOCS_DOCSPAGE_H
#define TAVIK_TESTS_DOCS_DOCSPAGE_H

// Reads the help pages of docs/ as a test needs them: the text of a marked
// part, the cells of a table, the contents of the elements of one tag. The
// pages are plain, hand-written HTML; nothing more than that is understood.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace DocsPage {

inline std::string const docsDir = std::string(TAVIK_SOURCE_DIR) + "/docs/";

inline std::string readFile(std::string const& path)
{
    std::ifstream file(path, std::ios::in | std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline std::string page(std::string const& name) { return readFile(docsDir + name); }

// The characters the pages write as entities, and blanks run together.
inline std::string plainText(std::string const& html)
{
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            text += c;
    }
    struct Entity
    {
        char const* name;
        char const* text;
    };
    for (Entity const& e : {Entity{"&lt;", "<"}, Entity{"&gt;", ">"}, Entity{"&quot;", "\""},
                            Entity{"&#39;", "'"}, Entity{"&nbsp;", " "}, Entity{"&amp;", "&"}}) {
        std::string const name = e.name;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            text.replace(at, name.size(), e.text);
    }
    std::string out;
    for (char c : text) {
        bool const blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The element that opens with `<tag id="id"`, up to its closing tag (not
// nested in one of its own kind).
inline std::string element(std::string const& html, std::string const& tag, std::string const& id)
{
    std::size_t const begin = html.find("<" + tag + " id=\"" + id + "\"");
    EXPECT_NE(std::string::npos, begin) << "no <" << tag << " id=\"" << id << "\">";
    if (begin == std::string::npos)
        return std::string();
    std::size_t const end = html.find("</" + tag + ">", begin);
    return html.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The raw contents of every <tag>...</tag> in the fragment.
inline std::vector<std::string> inner(std::string const& html, std::string const& tag)
{
    std::vector<std::string> found;
    std::string const open = "<" + tag;
    std::string const close = "</" + tag + ">";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        char const after = at + open.size() < html.size() ? html[at + open.size()] : '\0';
        if (after != '>' && after != ' ')
            continue; // <th> is no <t>, <code> no <c>
        std::size_t const start = html.find('>', at);
        std::size_t const end = html.find(close, start);
        if (start == std::string::npos || end == std::string::npos)
            break;
        found.push_back(html.substr(start + 1, end - start - 1));
    }
    return found;
}

// The plain text of every <tag> element of the fragment.
inline std::vector<std::string> texts(std::string const& html, std::string const& tag)
{
    std::vector<std::string> found;
    for (std::string const& raw : inner(html, tag))
        found.push_back(plainText(raw));
    return found;
}

// The rows of a table with data cells, each as its cells' raw HTML.
inline std::vector<std::vector<std::string>> tableRows(std::string const& html, std::string const& id)
{
    std::vector<std::vector<std::string>> rows;
    for (std::string const& row : inner(element(html, "table", id), "tr")) {
        std::vector<std::string> cells = inner(row, "td");
        if (!cells.empty())
            rows.push_back(cells);
    }
    return rows;
}

} // namespace DocsPage

#endif
