#ifndef TAVIK_TESTS_MODELTESTSUPPORT_H
#define TAVIK_TESTS_MODELTESTSUPPORT_H

#include "foundation/Exception.h"
#include "model/core/ArchiveBuilt.h"
#include "model/core/Event.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace TavikTest {

// The message of the first fault f() throws, empty when it throws none.
template <class F> std::string checkMessage(F f)
{
    try {
        f();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

// Links itself to the items it watches and keeps every event in order.
struct Recorder : Tavik::Linkable
{
    void handleNotification(Tavik::Linkable const* sender, Tavik::Event event) override
    {
        names.push_back(event.name);
        events.push_back(event);
        senders.push_back(sender);
    }
    void watch(Tavik::Linkable* item) { item->linkTo(this); }
    void clear()
    {
        names.clear();
        events.clear();
        senders.clear();
    }

    std::vector<std::string> names;
    std::vector<Tavik::Event> events;
    std::vector<Tavik::Linkable const*> senders;
};

using Names = std::vector<std::string>;

// The archive is ended before its text is read.
template <class T> std::string saveText(T const* item)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        ar << item;
    }
    return out.str();
}

template <class T> T* loadText(std::string const& text)
{
    std::istringstream in(text);
    boost::archive::text_iarchive ar(in);
    T* item = nullptr;
    ar >> item;
    return item;
}

template <class T> std::string saveBinary(T const* item)
{
    std::ostringstream out;
    {
        boost::archive::binary_oarchive ar(out);
        ar << item;
    }
    return out.str();
}

template <class T> T* loadBinary(std::string const& bytes)
{
    std::istringstream in(bytes);
    boost::archive::binary_iarchive ar(in);
    T* item = nullptr;
    ar >> item;
    return item;
}

// Loads the archive into an existing item, as the editors load files in place.
template <class T> void loadTextInto(std::string const& text, T& item)
{
    std::istringstream in(text);
    boost::archive::text_iarchive ar(in);
    ar >> item;
}

template <class T> std::string saveTextByRef(T const& item)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        ar << item;
    }
    return out.str();
}

// A test that reads several items through pointers of its own takes each one
// from the archive, which otherwise frees it when a later read fails.
template <class Archive, class T> void claimRoot(Archive& ar, T* item)
{
    Tavik::forgetArchiveBuilt(ar, item);
}

// Writes a parent through its pointer, then an item of it in place: the item's
// reference to its parent is then a reference back, as inside the parent's
// own record.
template <class P, class T> std::string saveTextAfterParent(P const* parent, T const& item)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        ar << parent;
        ar << item;
    }
    return out.str();
}

// Reads such a text: the parent into `parent`, which the caller owns also when
// the item's load fails; then the item in place.
template <class P, class T>
void loadTextAfterParent(std::string const& text, std::unique_ptr<P>& parent, T& item)
{
    std::istringstream in(text);
    boost::archive::text_iarchive ar(in);
    P* read = nullptr;
    ar >> read;
    claimRoot(ar, read);
    parent.reset(read);
    ar >> item;
}

// The tokens of a text archive, header included, and the text of the first
// `count` of them: a file cut short after that token.
inline std::vector<std::string> archiveTokens(std::string const& text)
{
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

inline std::string firstTokens(std::vector<std::string> const& tokens, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count && i < tokens.size(); ++i)
        text += (i ? " " : "") + tokens[i];
    return text;
}

// The text after the archive header ("22 serialization::archive N").
inline std::string body(std::string const& text)
{
    std::istringstream in(text);
    std::string length, signature, version;
    in >> length >> signature >> version;
    std::string rest;
    std::getline(in, rest, '\0');
    return rest;
}

} // namespace TavikTest

#endif
