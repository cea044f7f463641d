#include "foundation/Linkable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Notice
{
    std::string text;
};

// A partner that logs what it receives and may run an action from its handler.
class Node : public My::Linkable<Notice>
{
public:
    Node(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}

    void handleNotification(My::Linkable<Notice> const* sender, Notice notice) override
    {
        log->push_back(name + "<-" + notice.text);
        lastSender = sender;
        notice.text = "changed by " + name; // a receiver's own copy
        if (onNotice)
            onNotice();
    }

    std::string name;
    std::vector<std::string>* log;
    My::Linkable<Notice> const* lastSender = nullptr;
    std::function<void()> onNotice;
};

struct Links : testing::Test
{
    std::vector<std::string> log;
    Node a{"A", &log}, b{"B", &log}, c{"C", &log}, d{"D", &log};
};

} // namespace

TEST_F(Links, NewObjectHasNoLinks)
{
    a.notify({"e"});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(a.isLinkedTo(&b));
}

TEST_F(Links, LinkingIsSymmetricAndUnique)
{
    a.linkTo(&b);
    a.linkTo(&b);
    b.linkTo(&a);
    EXPECT_TRUE(a.isLinkedTo(&b));
    EXPECT_TRUE(b.isLinkedTo(&a));
    a.notify({"e"});
    b.notify({"f"});
    EXPECT_EQ(log, (std::vector<std::string>{"B<-e", "A<-f"}));
}

TEST_F(Links, SelfLinkIsRecordedOnce)
{
    a.linkTo(&a);
    a.linkTo(&a);
    a.notify({"e"});
    EXPECT_EQ(log, (std::vector<std::string>{"A<-e"}));
    EXPECT_EQ(a.lastSender, &a);
    a.breakLink(&a);
    EXPECT_FALSE(a.isLinkedTo(&a));
}

TEST_F(Links, NotifyVisitsPartnersInLinkOrderWithOwnCopies)
{
    a.linkTo(&b);
    a.linkTo(&c);
    a.notify({"e"});
    EXPECT_EQ(log, (std::vector<std::string>{"B<-e", "C<-e"}));
    EXPECT_EQ(c.lastSender, &a);

    a.breakLink(&b);
    a.linkTo(&b);
    log.clear();
    a.notify({"e"});
    EXPECT_EQ(log, (std::vector<std::string>{"C<-e", "B<-e"}));
}

TEST_F(Links, BreakingAnUnlinkedPartnerChangesNothing)
{
    a.linkTo(&b);
    a.breakLink(&c);
    EXPECT_TRUE(a.isLinkedTo(&b));
    EXPECT_TRUE(b.isLinkedTo(&a));
}

TEST_F(Links, ReplaceLinkMovesToTheEnd)
{
    a.linkTo(&b);
    a.linkTo(&c);
    a.replaceLink(&b, &b);
    a.notify({"e"});
    EXPECT_EQ(log, (std::vector<std::string>{"C<-e", "B<-e"}));
    log.clear();
    a.replaceLink(&d, &d); // not linked: just links
    a.notify({"e"});
    EXPECT_EQ(log, (std::vector<std::string>{"C<-e", "B<-e", "D<-e"}));
}

TEST_F(Links, DestroyingAPartnerUnlinksItSilently)
{
    a.linkTo(&b);
    {
        Node gone("X", &log);
        a.linkTo(&gone);
        gone.linkTo(&c);
    }
    a.linkTo(&c);
    EXPECT_TRUE(log.empty());
    a.notify({"e"});
    EXPECT_EQ(log, (std::vector<std::string>{"B<-e", "C<-e"}));
    EXPECT_FALSE(c.isLinkedTo(nullptr));
}

TEST_F(Links, PartnerLinkedDuringWalkIsReached)
{
    a.linkTo(&b);
    a.linkTo(&c);
    b.onNotice = [&] { a.linkTo(&d); };
    a.notify({"e"});
    EXPECT_EQ(log, (std::vector<std::string>{"B<-e", "C<-e", "D<-e"}));
}

// A partner unlinked during a walk leaves a hole, not a shift: every partner
// linked before the walk and still linked at its turn is called once.
TEST_F(Links, UnlinkingDuringWalkLosesNoOtherPartner)
{
    struct Case
    {
        char const* what;
        std::function<void(Node& a, Node& b, Node& c)> during; // run by B's handler
        std::vector<std::string> heard;
    };
    std::vector<Case> const cases = {
        {"B unlinks itself", [](Node& a, Node& b, Node&) { b.breakLink(&a); }, {"B<-e", "C<-e", "D<-e"}},
        {"A unlinks B", [](Node& a, Node& b, Node&) { a.breakLink(&b); }, {"B<-e", "C<-e", "D<-e"}},
        {"C unlinked before its turn", [](Node& a, Node&, Node& c) { a.breakLink(&c); }, {"B<-e", "D<-e"}},
        {"B unlinks and links again", [](Node& a, Node& b, Node&) { a.replaceLink(&b, &b); },
         {"B<-e", "C<-e", "D<-e", "B<-e"}},
    };
    for (Case const& c : cases) {
        std::vector<std::string> heard;
        Node a2("A", &heard), b2("B", &heard), c2("C", &heard), d2("D", &heard);
        a2.linkTo(&b2);
        a2.linkTo(&c2);
        a2.linkTo(&d2);
        bool once = false;
        b2.onNotice = [&] {
            if (!once) {
                once = true;
                c.during(a2, b2, c2);
            }
        };
        a2.notify({"e"});
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

// Many links broken in and out of order keep the order and the symmetry of
// the rest, on both sides.
TEST_F(Links, BreakingManyLinksKeepsTheOrderOfTheRest)
{
    std::vector<std::unique_ptr<Node>> nodes;
    for (int i = 0; i < 300; ++i) {
        nodes.push_back(std::make_unique<Node>(std::to_string(i), &log));
        a.linkTo(nodes.back().get());
        nodes.back()->linkTo(&b);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0)
            a.breakLink(nodes[i].get());
        else if (i % 3 == 1)
            nodes[i].reset();
        else
            expected.push_back(std::to_string(i) + "<-e");
    }
    a.notify({"e"});
    EXPECT_EQ(log, expected);
    log.clear();
    b.notify({"f"});
    EXPECT_EQ(log.size(), 200u); // the nodes that A unlinked are still B's
    for (int i = 0; i < 300; i += 3)
        EXPECT_TRUE(nodes[i]->isLinkedTo(&b) && !nodes[i]->isLinkedTo(&a));
}

TEST_F(Links, HandlerExceptionEndsTheWalk)
{
    a.linkTo(&b);
    a.linkTo(&c);
    b.onNotice = [] { throw 7; };
    EXPECT_THROW(a.notify({"e"}), int);
    EXPECT_EQ(log, (std::vector<std::string>{"B<-e"}));
}

TEST_F(Links, CopyImportsTheSourcesPartners)
{
    a.linkTo(&b);
    a.linkTo(&c);
    Node copy(a);
    EXPECT_TRUE(copy.isLinkedTo(&b));
    EXPECT_TRUE(b.isLinkedTo(&copy));
    EXPECT_TRUE(b.isLinkedTo(&a));
    EXPECT_FALSE(copy.isLinkedTo(&a));

    a.linkTo(&a);
    Node selfCopy(a); // a self-linked source makes a self-linked copy
    EXPECT_TRUE(selfCopy.isLinkedTo(&selfCopy));
    EXPECT_TRUE(selfCopy.isLinkedTo(&a));
}

namespace {

// A notice of the kinds given by its bits.
struct Kinded
{
    std::string text;
    std::uint64_t kinds;
};

} // namespace

namespace My {
template <> struct LinkKinds<Kinded>
{
    static std::uint64_t of(Kinded const& notice) { return notice.kinds; }
};
} // namespace My

namespace {

class Hearer : public My::Linkable<Kinded>
{
public:
    Hearer(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    void handleNotification(My::Linkable<Kinded> const*, Kinded notice) override
    {
        log->push_back(name + "<-" + notice.text);
        if (onNotice)
            onNotice();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onNotice;
};

struct Hearing : testing::Test
{
    std::vector<std::string> log;
    Hearer holder{"H", &log}, p{"P", &log}, q{"Q", &log}, r{"R", &log}, s{"S", &log};
    void SetUp() override
    {
        for (Hearer* h : {&p, &q, &r, &s})
            holder.linkTo(h);
    }
};

} // namespace

// A partner that hears only some kinds is called for those alone, in link
// order among the others.
TEST_F(Hearing, PartnersHearOnlyTheKindsTheyAskFor)
{
    q.hearOnly(&holder, 1);
    s.hearOnly(&holder, 2);
    holder.notify({"one", 1});
    holder.notify({"two", 2});
    holder.notify({"four", 4});
    holder.notify({"both", 3});
    EXPECT_EQ(log, (std::vector<std::string>{"P<-one", "Q<-one", "R<-one", "P<-two", "R<-two", "S<-two", "P<-four",
                                             "R<-four", "P<-both", "Q<-both", "R<-both", "S<-both"}));
    log.clear();
    q.hearOnly(&holder, Hearer::allKinds);
    holder.notify({"four", 4});
    EXPECT_EQ(log, (std::vector<std::string>{"P<-four", "Q<-four", "R<-four"}));
}

// What a partner asked for holds until one of its own links changes.
TEST_F(Hearing, ALinkChangeOfTheHearerMakesItHearEverything)
{
    q.hearOnly(&holder, 1);
    Hearer other("O", &log);
    q.linkTo(&other);
    holder.notify({"four", 4});
    EXPECT_EQ(log, (std::vector<std::string>{"P<-four", "Q<-four", "R<-four", "S<-four"}));
    log.clear();
    q.hearOnly(&holder, 1);
    q.breakLink(&other);
    holder.notify({"four", 4});
    EXPECT_EQ(log, (std::vector<std::string>{"P<-four", "Q<-four", "R<-four", "S<-four"}));
}

// A partner whose hearing changes during a walk is found as a walk that asks
// every partner finds it: by its place, for the kinds it hears at its turn.
TEST_F(Hearing, HearingChangedDuringAWalkTakesEffectAtThePartnersTurn)
{
    q.hearOnly(&holder, 1);
    s.hearOnly(&holder, 1);
    r.hearOnly(&holder, 1);
    p.onNotice = [&] {
        s.hearOnly(&holder, 4); // later than P: heard this walk
        p.hearOnly(&holder, 1); // P itself: from the next walk on
    };
    holder.notify({"four", 4});
    EXPECT_EQ(log, (std::vector<std::string>{"P<-four", "S<-four"}));
    log.clear();
    p.onNotice = nullptr;
    Hearer late("L", &log);
    q.onNotice = [&] { holder.linkTo(&late); };
    holder.notify({"one", 1});
    EXPECT_EQ(log, (std::vector<std::string>{"P<-one", "Q<-one", "R<-one", "L<-one"})); // S hears 4 alone
}

// Many partners, some hearing one kind alone, some unlinked: a walk of a kind
// the quiet ones do not hear reaches exactly the others, in link order, across
// hearing changes back and forth and the closing of holes.
TEST_F(Hearing, ManyQuietPartnersAreLeftOutOfWalksOfOtherKinds)
{
    std::vector<std::unique_ptr<Hearer>> many;
    for (int i = 0; i < 300; ++i) {
        many.push_back(std::make_unique<Hearer>(std::to_string(i), &log));
        holder.linkTo(many.back().get());
    }
    auto heard = [&](std::uint64_t kind) {
        log.clear();
        holder.notify({"k", kind});
        std::vector<std::string> names;
        for (std::string const& line : log)
            names.push_back(line.substr(0, line.find('<')));
        return names;
    };
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i)
            many[i]->hearOnly(&holder, i % 3 == round ? 1 : Hearer::allKinds);
        std::vector<std::string> expected{"P", "Q", "R", "S"};
        for (int i = 0; i < 300; ++i)
            if (i % 3 != round)
                expected.push_back(std::to_string(i));
        EXPECT_EQ(heard(4), expected) << "round " << round;
    }
    // Unlinking most of them closes the holes; the places move, the hearing stays.
    for (int i = 0; i < 300; ++i)
        if (i % 5 != 0)
            holder.breakLink(many[i].get());
    std::vector<std::string> expected{"P", "Q", "R", "S"};
    for (int i = 0; i < 300; i += 5)
        if (i % 3 != 2)
            expected.push_back(std::to_string(i));
    EXPECT_EQ(heard(4), expected);
    for (int i = 0; i < 300; i += 5)
        EXPECT_TRUE(holder.isLinkedTo(many[i].get()) && many[i]->isLinkedTo(&holder));
}
