#ifndef TAVIK_VALUEMAPPING_H
#define TAVIK_VALUEMAPPING_H

// A member that keeps one owned value per item of a list of another model
// object (the key source). Keys are recomputed by the owner on every request;
// stored pairs whose key is not current stay silent until it is current again.
// The owner is linked to the key and the value of every stored pair, so a key's
// end always takes its pairs with it.

#include "model/core/Event.h"

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/Owner.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavik {

template <class Key, class Value> class ValueMapping
{
public:
    using Pair = std::pair<Key*, My::Owner<Value>>;
    using Keys = My::List<Key*>;

    explicit ValueMapping(char const* name) : name(name) {}
    ValueMapping(ValueMapping const&) = delete;
    ValueMapping& operator=(ValueMapping const&) = delete;

    std::string const& getName() const { return name; }
    unsigned int getStoredCount() const { return pairs.getSize(); }
    Key* getStoredKey(unsigned int i) const { return pairs[i].first; }
    Value* getStoredValue(unsigned int i) const { return pairs[i].second.get(); }

    // The value of the first stored pair with that key, or null.
    Value* findStored(Key const* key) const
    {
        for (unsigned int i = 0; i < pairs.getSize(); ++i)
            if (pairs[i].first == key)
                return pairs[i].second.get();
        return nullptr;
    }

    // The value of a current key, made with `make` on first request.
    template <class Make> Value* value(Linkable& owner, Keys const& keys, Key* key, Make make)
    {
        if (!keys.hasCopy(key))
            throw My::Exception("Invalid '" + name + "' key!");
        return valueOfCurrentKey(owner, key, make);
    }

    // Every event that reaches the owner gives each current key its value, and a
    // value's "changed" becomes the mapping's changedValue event.
    template <class Make>
    void walk(Linkable& owner, Keys const& keys, Linkable const* sender, Event const& event, Make make)
    {
        bool const deleting = event.name == "deleting";
        for (unsigned int i = 0; i < keys.getSize(); ++i) {
            Key* key = keys[i];
            if (deleting && sender == key)
                continue; // a dying key still stands in its list
            Value* v = valueOfCurrentKey(owner, key, make);
            if (event.name == "changed" && sender == v)
                announceJoined(owner, name, "_changedValue", static_cast<int>(i));
        }
    }

    // walk for keys read in place from the key source's list (null: no keys),
    // which builds no list on the many events that change nothing here. A
    // "changed" of a stored value, which the mapping announces and whose
    // listeners may change the keys, takes walk's own path over a list.
    template <class Source, class AllKeys, class Make>
    void walkInPlace(Linkable& owner, Source const* source, unsigned int (Source::*count)() const,
                     Key* (Source::*item)(unsigned int) const, AllKeys allKeys, Linkable const* sender,
                     Event const& event, Make make)
    {
        if (event.name == "changed" && holdsValue(sender)) {
            walk(owner, allKeys(), sender, event, make);
            return;
        }
        if (!source)
            return;
        bool const deleting = event.name == "deleting";
        unsigned int const n = (source->*count)();
        for (unsigned int i = 0; i < n; ++i) {
            Key* key = (source->*item)(i);
            if (!(deleting && sender == key))
                valueOfCurrentKey(owner, key, make);
        }
    }

    // Whether the link is the key or the value of a stored pair.
    bool holdsPart(Linkable const* link) const
    {
        for (unsigned int i = 0; i < pairs.getSize(); ++i)
            if (static_cast<Linkable const*>(pairs[i].first) == link ||
                static_cast<Linkable const*>(pairs[i].second.get()) == link)
                return true;
        return false;
    }

    // Drops the pairs of a key that announced "deleting".
    void drop(Linkable& owner, Linkable const* sender)
    {
        for (unsigned int i = 0; i < pairs.getSize();) {
            if (static_cast<Linkable const*>(pairs[i].first) == sender) {
                owner.breakLink(pairs[i].second.get());
                pairs.remove(i);
            } else {
                ++i;
            }
        }
    }

    // Checks the value of each current key, or a temporary default one.
    template <class CheckValue, class MakeTemporary>
    void check(Keys const& keys, CheckValue checkValue, MakeTemporary makeTemporary) const
    {
        for (unsigned int i = 0; i < keys.getSize(); ++i) {
            Value const* v = findStored(keys[i]);
            std::unique_ptr<Value> temporary;
            if (!v) {
                temporary.reset(makeTemporary());
                v = temporary.get();
            }
            try {
                checkValue(*v);
            } catch (My::Exception const& e) {
                throw My::Exception("<" + name + ">['" + keys[i]->getName()->get() + "']::" + e.what());
            }
        }
    }

    // One runner per current key, in key order.
    template <class Runner, class CompileValue, class MakeTemporary>
    void compile(Keys const& keys, My::List<Runner>& runners, CompileValue compileValue,
                 MakeTemporary makeTemporary) const
    {
        for (unsigned int i = 0; i < keys.getSize(); ++i) {
            Value const* v = findStored(keys[i]);
            std::unique_ptr<Value> temporary;
            if (!v) {
                temporary.reset(makeTemporary());
                v = temporary.get();
            }
            std::unique_ptr<Runner> runner(compileValue(*v));
            runners.addOwn(runner.get());
            runner.release();
        }
    }

    void unlinkValues(Linkable& owner)
    {
        for (unsigned int i = 0; i < pairs.getSize(); ++i)
            owner.breakLink(pairs[i].second.get());
    }

    // The copy's pairs: all of the other's, current or not, values copied.
    void replaceWithCopyOf(Linkable& owner, ValueMapping const& other)
    {
        unlinkValues(owner);
        pairs = other.pairs;
    }

    void linkStored(Linkable& owner)
    {
        for (unsigned int i = 0; i < pairs.getSize(); ++i) {
            owner.linkTo(pairs[i].second.get());
            owner.linkTo(pairs[i].first);
        }
    }

    void announceChangedValues(Linkable const& owner, Keys const& keys) const
    {
        for (unsigned int i = 0; i < keys.getSize(); ++i)
            announceJoined(owner, name, "_changedValue", static_cast<int>(i));
    }

    // Unlinks and deletes every pair (the owner's end).
    void clear(Linkable& owner)
    {
        unlinkValues(owner);
        pairs.clear();
    }

    // Pairs read from an archive, adopted by the mapping; the owner links to
    // each value and key.
    void adopt(Linkable& owner, std::vector<std::pair<Key*, std::unique_ptr<Value>>>& read)
    {
        clear(owner);
        for (auto& entry : read) {
            auto* pair = new Pair(entry.first, My::Owner<Value>());
            pair->second.set(entry.second.release());
            pairs.addOwn(pair);
            owner.linkTo(pair->second.get());
            owner.linkTo(pair->first);
        }
        read.clear();
    }

private:
    bool holdsValue(Linkable const* sender) const
    {
        for (unsigned int i = 0; i < pairs.getSize(); ++i)
            if (static_cast<Linkable const*>(pairs[i].second.get()) == sender)
                return true;
        return false;
    }

    template <class Make> Value* valueOfCurrentKey(Linkable& owner, Key* key, Make make)
    {
        if (Value* v = findStored(key))
            return v;
        owner.linkTo(key);
        std::unique_ptr<Value> fresh(make());
        auto* pair = new Pair(key, My::Owner<Value>());
        pair->second.set(fresh.release());
        pairs.addOwn(pair);
        owner.linkTo(pair->second.get());
        return pair->second.get();
    }

    std::string const name;
    My::List<Pair> pairs;
};

} // namespace Tavik

#endif
