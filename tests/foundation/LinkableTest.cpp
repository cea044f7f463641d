#include "foundation/Linkable.h"

#include <gtest/gtest.h>

#include <functional>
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

TEST_F(Links, PartnerUnlinkingItselfDuringWalkSkipsTheNext)
{
    a.linkTo(&b);
    a.linkTo(&c);
    a.linkTo(&d);
    b.onNotice = [&] { b.breakLink(&a); };
    a.notify({"e"});
    EXPECT_EQ(log, (std::vector<std::string>{"B<-e", "D<-e"}));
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
