// Interaction files and the binary archives of deep copies: the record, the
// kind tags, loading in place with its events, and damaged archives, which
// must raise an archive error and leave the interaction as it was.

#include "tests/model/InteractionFixtures.h"

#include "model/core/Boolean.h"
#include "model/core/Color.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/tracking.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

using namespace Tavik;
using Tavik::testing::fill;
using Tavik::testing::loadBinary;
using Tavik::testing::loadText;
using Tavik::testing::Recorder;
using Tavik::testing::saveBinary;
using Tavik::testing::saveText;
using Tavik::testing::tokens;

namespace {

// Joins the first count parts with single spaces, or all of them when count is larger: {"a", "b",
// "c"} with count 2 gives "a b". Exactly one space is needed, as a text archive reads a string as
// its length, one separator and then that many characters.
std::string joined(std::vector<std::string> const& parts, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count && i < parts.size(); ++i)
        text += (i ? " " : "") + parts[i];
    return text;
}

// Writes whatever record a test gives it, in the place of an interaction.
struct Forged
{
    std::function<void(boost::archive::text_oarchive&)> write;
    template <class Archive> void serialize(Archive& ar, unsigned int) { write(ar); }
};

std::string forge(std::function<void(boost::archive::text_oarchive&)> write)
{
    Forged const forged{std::move(write)};
    std::ostringstream stream(std::ios::binary);
    {
        // The archive has to be destroyed before str() is called, so that whatever it writes on
        // closing is in the returned text.
        boost::archive::text_oarchive out(stream);
        out << forged;
    }
    return stream.str();
}

void writeInt(boost::archive::text_oarchive& ar, int value) { ar << value; }

// Saves through a pointer, so an object met a second time is written as a reference to the first,
// and null as a marker. For null the caller must name T, which cannot be deduced from nullptr.
template <class T> void writePointer(boost::archive::text_oarchive& ar, T const* item) { ar << item; }

// The record of a valid interaction with one generic parameter, up to the
// actions; the caller writes the action list.
void writeUpToActions(boost::archive::text_oarchive& ar, NameString const& name, GenericParam const& param)
{
    writePointer(ar, &name);
    writeInt(ar, 1);
    writePointer(ar, &param);
    // The four empty lists, in the order of the record: temporary variables, collision layer
    // ports, influences, property ports.
    for (int i = 0; i < 4; ++i)
        writeInt(ar, 0);
}

// Loading must fail with an archive error and change nothing.
void expectRefused(std::string const& archive, std::string const& what)
{
    Interaction interaction;
    fill(interaction);
    std::string const before = saveText(interaction);
    // Attached after fill, so any event it records comes from the load. A load that changed the
    // interaction and then put everything back would show up in these events, while comparing the
    // saved text alone would miss it.
    Recorder recorder(&interaction);
    try {
        loadText(interaction, archive);
        ADD_FAILURE() << what << ": loaded";
    } catch (boost::archive::archive_exception const&) {
    } catch (...) {
        ADD_FAILURE() << what << ": not an archive error";
    }
    EXPECT_TRUE(recorder.events.empty()) << what;
    EXPECT_EQ(saveText(interaction), before) << what;
}

} // namespace

// Forged is saved by value and not through a pointer, and by default Boost writes no object id for
// such a type; track_always adds it. The macro specialises a Boost template, so it must stand
// outside the anonymous namespace.
BOOST_CLASS_TRACKING(Forged, boost::serialization::track_always)

TEST(InteractionArchive, EmptyInteractionIsItsNameAndSixCounts)
{
    Interaction interaction;
    interaction.getName()->set("meet");
    std::vector<std::string> const t = tokens(saveText(interaction));
    ASSERT_GE(t.size(), 7u);
    // The archive and object headers come first and are skipped by counting from the end. The size
    // is asserted before this, since end() - 7 would be invalid on a shorter list.
    EXPECT_EQ(std::vector<std::string>(t.end() - 7, t.end()),
              (std::vector<std::string>{"meet", "0", "0", "0", "0", "0", "0"}));
    Interaction loaded;
    loadText(loaded, saveText(interaction));
    EXPECT_EQ(loaded.represent(), "meet");
    EXPECT_EQ(saveText(loaded), saveText(interaction));
}

TEST(InteractionArchive, FullInteractionSavesLoadsAndSavesAgainIdentically)
{
    Interaction source;
    fill(source);
    std::string const text = saveText(source);

    Interaction target;
    // The target starts out different on purpose: another name, three influences and one action,
    // all of which the load has to replace.
    target.getName()->set("old");
    for (int i = 0; i < 3; ++i)
        target.getInfluencesNewItem();
    target.getInteractionActionsNewVarChangeInteractionActionItem();
    // Kept for its address only. The load puts a new name object in place, so this pointer must
    // not be followed afterwards.
    NameString* oldName = target.getName();
    Recorder recorder(&target);
    loadText(target, text);

    EXPECT_EQ(saveText(target), text);
    EXPECT_NE(target.getName(), oldName);
    EXPECT_EQ(target.getTemporaryVarsItem(0)->getInteractionFixedReference(), &target);
    EXPECT_EQ(target.getInfluencesItem(1)->getInteractionFixedReference(), &target);
    auto* action = static_cast<VarChangeInteractionAction*>(target.getInteractionActionsItem(0));
    EXPECT_EQ(action->getVarReference(), target.getTemporaryVarsItem(1));

    // The name comes first, then each list in the order of the record. Within a list the old items
    // go first, each from index 0 because the rest move up, and the new ones follow by rising
    // index: three influences leave and two arrive, then one action leaves and three arrive. Each
    // step is followed by changed.
    std::vector<std::string> const expected = {"name_reconstructed",
                                               "name_changed",
                                               "changed",
                                               "genericParams_newItem(0,-1)",
                                               "changed",
                                               "temporaryVars_newItem(0,-1)",
                                               "changed",
                                               "temporaryVars_newItem(1,-1)",
                                               "changed",
                                               "collisionLayerPorts_newItem(0,-1)",
                                               "changed",
                                               "influences_removedItem(0,-1)",
                                               "changed",
                                               "influences_removedItem(0,-1)",
                                               "changed",
                                               "influences_removedItem(0,-1)",
                                               "changed",
                                               "influences_newItem(0,-1)",
                                               "changed",
                                               "influences_newItem(1,-1)",
                                               "changed",
                                               "propertyPorts_newItem(0,-1)",
                                               "changed",
                                               "interactionActions_removedItem(0,-1)",
                                               "changed",
                                               "interactionActions_newItem(0,-1)",
                                               "changed",
                                               "interactionActions_newItem(1,-1)",
                                               "changed",
                                               "interactionActions_newItem(2,-1)",
                                               "changed"};
    EXPECT_EQ(recorder.events, expected);

    // Loaded items forward their changes like new ones.
    recorder.events.clear();
    target.getTemporaryVarsItem(1)->getStartValue()->set("1");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"temporaryVars_changedItem(1,-1)", "changed"}));
}

// The two numberings are opposite: in the interaction's own list 0 is a variable change and 1 a
// conditional action, while inside a branch 0 is the conditional action and 1 the variable change.
// Using one numbering for both would misread the kinds in existing files.
TEST(InteractionArchive, KindTagsDependOnTheList)
{
    // A variable change, then a conditional action holding a conditional
    // action and a variable change.
    Interaction interaction;
    interaction.getName()->set("tags");
    interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    ConditionalInteractionAction* outer =
        interaction.getInteractionActionsNewConditionalInteractionActionItem();
    outer->getCondition()->set("outercond");
    outer->getIfActionsNewConditionalInteractionActionItem()->getCondition()->set("innercond");
    outer->getIfActionsNewVarChangeInteractionActionItem();
    std::vector<std::string> const t = tokens(saveText(interaction));
    // Gives the index of the first token equal to the anchor, or t.size() if there is none. An
    // anchor therefore has to be unique in the archive and free of blanks, which would split it
    // into several tokens.
    auto at = [&](std::string const& anchor) {
        return static_cast<std::size_t>(std::find(t.begin(), t.end(), anchor) - t.begin());
    };
    // After the name: five counts of 0, the action count, the first tag.
    std::size_t const name = at("tags");
    EXPECT_EQ(t[name + 6], "2");
    EXPECT_EQ(t[name + 7], "0"); // variable change in the interaction's list
    // After a condition: the if count, then the first if item's tag.
    std::size_t const outerCond = at("outercond");
    EXPECT_EQ(t[outerCond + 1], "2");
    EXPECT_EQ(t[outerCond + 2], "0"); // conditional inside a branch
    std::size_t const innerCond = at("innercond");
    // The inner conditional has empty branches, so its two counts of 0 are directly followed by
    // the tag of the next item in the outer if branch.
    EXPECT_EQ(t[innerCond + 1], "0");
    EXPECT_EQ(t[innerCond + 2], "0");
    EXPECT_EQ(t[innerCond + 3], "1"); // variable change inside a branch
    EXPECT_EQ(t.back(), "0");         // the outer else count
    Interaction loaded;
    loadText(loaded, saveText(interaction));
    EXPECT_EQ(saveText(loaded), saveText(interaction));
    ASSERT_EQ(loaded.getInteractionActionsCount(), 2u);
    EXPECT_NE(dynamic_cast<VarChangeInteractionAction*>(loaded.getInteractionActionsItem(0)), nullptr);
    auto* loadedOuter = dynamic_cast<ConditionalInteractionAction*>(loaded.getInteractionActionsItem(1));
    ASSERT_NE(loadedOuter, nullptr);
    ASSERT_EQ(loadedOuter->getIfActionsCount(), 2u);
    EXPECT_NE(dynamic_cast<ConditionalInteractionAction*>(loadedOuter->getIfActionsItem(0)), nullptr);
    EXPECT_NE(dynamic_cast<VarChangeInteractionAction*>(loadedOuter->getIfActionsItem(1)), nullptr);
    EXPECT_EQ(loadedOuter->getInteractionFixedReference(), &loaded);
    EXPECT_EQ(loadedOuter->getIfActionsItem(1)->represent(), "<None> = 0");
}

TEST(InteractionArchive, TopLevelConditionalTag)
{
    Interaction interaction;
    interaction.getName()->set("top");
    interaction.getInteractionActionsNewConditionalInteractionActionItem();
    std::vector<std::string> const t = tokens(saveText(interaction));
    std::size_t const name = static_cast<std::size_t>(std::find(t.begin(), t.end(), "top") - t.begin());
    EXPECT_EQ(t[name + 6], "1");
    EXPECT_EQ(t[name + 7], "1");
}

TEST(InteractionArchive, InteractionFileRoundTrip)
{
    Interaction source;
    fill(source);
    std::string const path = "InteractionArchiveTest-roundtrip.tvi";
    {
        std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
        {
            boost::archive::text_oarchive out(file);
            // Boost wants tracked objects to be const when saved, since one that changed between
            // two saves would still be written only once.
            out << static_cast<Interaction const&>(source);
        }
        ASSERT_TRUE(file.good());
    }
    Interaction target;
    target.getPropertyPortsNewItem();
    {
        std::ifstream file(path, std::ios::in | std::ios::binary);
        boost::archive::text_iarchive in(file);
        in >> target;
    }
    // The reading stream is closed by now, which some platforms require before a file can be
    // deleted.
    std::remove(path.c_str());
    EXPECT_EQ(saveText(target), saveText(source));
}

TEST(InteractionArchive, BinaryArchiveCarriesTheSameRecord)
{
    Interaction source;
    fill(source);
    Interaction target;
    target.getGenericParamsNewItem();
    loadBinary(target, saveBinary(source));
    EXPECT_EQ(saveText(target), saveText(source));
}

// Each colour channel is written as a signed byte: 255 becomes 255 - 256 = -1, 128 becomes -128
// and 0 stays 0. Alpha is left out of the record, so 77 is lost and reads back as 0.
TEST(InteractionArchive, ColourAndBooleanEncodings)
{
    Color colour;
    colour.set(My::Color(255, 128, 0, 77));
    Boolean flag;
    flag.set(false);
    std::ostringstream stream(std::ios::binary);
    {
        boost::archive::text_oarchive out(stream);
        Color const* c = &colour;
        Boolean const* b = &flag;
        out << c << b;
    }
    std::vector<std::string> const t = tokens(stream.str());
    std::string const all = joined(t, t.size());
    EXPECT_NE(all.find("-1 -128 0"), std::string::npos) << all;
    EXPECT_EQ(t.back(), "0");

    std::istringstream in(stream.str(), std::ios::binary);
    boost::archive::text_iarchive archive(in);
    // Loading through a pointer makes the archive allocate the objects, and the unique_ptrs below
    // take them over.
    Color* readColour = nullptr;
    Boolean* readFlag = nullptr;
    archive >> readColour >> readFlag;
    std::unique_ptr<Color> ownedColour(readColour);
    std::unique_ptr<Boolean> ownedFlag(readFlag);
    EXPECT_EQ(readColour->get().getR(), 255);
    EXPECT_EQ(readColour->get().getG(), 128);
    EXPECT_EQ(readColour->get().getB(), 0);
    EXPECT_EQ(readColour->get().getA(), 0);
    EXPECT_FALSE(readFlag->get());
}

TEST(InteractionArchiveDamage, TruncatedFilesAreRefused)
{
    Interaction source;
    fill(source);
    std::string const text = saveText(source);
    // Cut at the start of every line (where the records of objects begin),
    // and inside the last text, which the library reads short without error.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1))
        if (end + 1 < text.size())
            expectRefused(text.substr(0, end + 1), "cut after " + std::to_string(end + 1) + " bytes");
    // The string length in the archive promises more characters than are left. As the library
    // accepts that, the loading code has to notice it by itself.
    expectRefused(text.substr(0, text.size() - 3), "cut inside the last text");
    expectRefused(text.substr(0, text.size() - 2), "cut inside the last text");
}

// Every cut of a full file, inside the records of names, expressions, generic
// parameters and collision layer ports too; the leak checker sees that every
// item built for the failed load is freed.
TEST(InteractionArchiveDamage, EveryCutIsRefused)
{
    Interaction source;
    fill(source);
    std::vector<std::string> t = tokens(saveText(source));
    t[2] = "18";
    // Starts at 3 so that token 2, replaced above, is in each cut, and stops one token short of
    // the complete record, which is not a cut.
    for (std::size_t count = 3; count < t.size(); ++count)
        expectRefused(joined(t, count), "cut after " + std::to_string(count) + " tokens");
}

// Each record is valid up to the fault it is named after, so the load has already built the
// earlier items when it fails. name and param are captured by reference and have to outlive the
// table.
TEST(InteractionArchiveDamage, ForgedRecordsAreRefused)
{
    NameString name;
    name.set("forged");
    GenericParam param;
    param.getName()->set("p");
    struct Case
    {
        char const* what;
        std::function<void(boost::archive::text_oarchive&)> write;
    };
    Case const cases[] = {
        {"a null name", [&](boost::archive::text_oarchive& ar) { writePointer<NameString>(ar, nullptr); }},
        {"a negative count",
         [&](boost::archive::text_oarchive& ar) {
             writePointer(ar, &name);
             writeInt(ar, -1);
         }},
        {"a null generic parameter",
         [&](boost::archive::text_oarchive& ar) {
             writePointer(ar, &name);
             writeInt(ar, 1);
             writePointer<GenericParam>(ar, nullptr);
         }},
        {"one generic parameter adopted twice",
         [&](boost::archive::text_oarchive& ar) {
             writePointer(ar, &name);
             writeInt(ar, 2);
             writePointer(ar, &param);
             // This second save writes just a reference to the first, so the load gets the same
             // address twice. Accepting it would give one object two places in a list that owns
             // its items.
             writePointer(ar, &param);
         }},
        {"a null temporary variable",
         [&](boost::archive::text_oarchive& ar) {
             writePointer(ar, &name);
             writeInt(ar, 0);
             writeInt(ar, 1);
             writePointer<TemporaryVar>(ar, nullptr);
         }},
        {"a null influence",
         [&](boost::archive::text_oarchive& ar) {
             writePointer(ar, &name);
             for (int i = 0; i < 3; ++i)
                 writeInt(ar, 0);
             writeInt(ar, 1);
             writePointer<Influence>(ar, nullptr);
         }},
        {"the name read again as an action",
         [&](boost::archive::text_oarchive& ar) {
             writeUpToActions(ar, name, param);
             writeInt(ar, 1);
             writeInt(ar, 0);
             // Tag 0 announces a variable change, but the archive already knows this object and
             // writes only a reference to it. Without a check, the load would treat the address of
             // a NameString as an action.
             writePointer(ar, &name);
         }},
        {"an action kind out of range",
         [&](boost::archive::text_oarchive& ar) {
             writeUpToActions(ar, name, param);
             writeInt(ar, 1);
             // Valid tags in this list are 0 and 1, so 2 and the -1 of the next case are the
             // nearest values outside on either side.
             writeInt(ar, 2);
         }},
        {"a negative action kind",
         [&](boost::archive::text_oarchive& ar) {
             writeUpToActions(ar, name, param);
             writeInt(ar, 1);
             writeInt(ar, -1);
         }},
        {"a null action",
         [&](boost::archive::text_oarchive& ar) {
             writeUpToActions(ar, name, param);
             writeInt(ar, 1);
             writeInt(ar, 0);
             writePointer<VarChangeInteractionAction>(ar, nullptr);
         }},
        {"a negative action count",
         [&](boost::archive::text_oarchive& ar) {
             writeUpToActions(ar, name, param);
             writeInt(ar, -3);
         }},
        {"an action count beyond the record",
         [&](boost::archive::text_oarchive& ar) {
             writeUpToActions(ar, name, param);
             // The record ends right after this count, so the load must stop at the first missing
             // action rather than rely on the number.
             writeInt(ar, 1000000);
         }},
    };
    for (Case const& c : cases)
        expectRefused(forge(c.write), c.what);
}

TEST(InteractionArchiveDamage, DamagedNestedActionIsRefused)
{
    Interaction source;
    source.getName()->set("nested");
    ConditionalInteractionAction* outer = source.getInteractionActionsNewConditionalInteractionActionItem();
    outer->getCondition()->set("outercond");
    outer->getElseActionsNewConditionalInteractionActionItem()->getCondition()->set("innercond");
    std::vector<std::string> t = tokens(saveText(source));
    t[2] = "18";
    auto at = [&](std::string const& anchor) {
        return static_cast<std::size_t>(std::find(t.begin(), t.end(), anchor) - t.begin());
    };
    // After a condition come the if count, the else count and the else tags.
    std::size_t const outerCond = at("outercond");
    // Confirms the layout before it is damaged: the if count is at +1, the single else action is
    // counted at +2, and its tag, 0 for a conditional action, is at +3. If the format moves, the
    // test stops here instead of damaging another field.
    ASSERT_EQ(t[outerCond + 2], "1");
    ASSERT_EQ(t[outerCond + 3], "0");
    std::vector<std::string> badTag = t;
    badTag[outerCond + 3] = "7";
    expectRefused(joined(badTag, badTag.size()), "a nested tag out of range");
    std::vector<std::string> negative = t;
    // The token after the inner condition is the count of its if branch, two levels below the
    // interaction.
    negative[at("innercond") + 1] = "-1";
    expectRefused(joined(negative, negative.size()), "a negative nested count");
}
