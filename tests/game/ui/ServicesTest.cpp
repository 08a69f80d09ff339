// The services table: a service is found by the interface it was provided for, a later one
// takes its place, null withdraws it, and the table keeps what it holds alive.
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int greet() const = 0;
};

struct Counter {
    virtual ~Counter() = default;
    virtual int count() = 0;
};

struct FixedGreeter : Greeter {
    explicit FixedGreeter(int n) : n(n) {}
    int greet() const override { return n; }
    int n;
};

// One object serving two interfaces, provided for each.
struct Both : Greeter, Counter {
    int greet() const override { return 7; }
    int count() override { return ++counted; }
    int counted = 0;
};

TEST(Services, AServiceIsFoundByTheInterfaceItWasProvidedFor) {
    ui::Services table;
    EXPECT_EQ(table.find<Greeter>(), nullptr);
    table.provide<Greeter>(std::make_shared<FixedGreeter>(3));
    ASSERT_NE(table.find<Greeter>(), nullptr);
    EXPECT_EQ(table.find<Greeter>()->greet(), 3);
    EXPECT_EQ(table.find<Counter>(), nullptr);
}

TEST(Services, ALaterServiceTakesThePlaceAndNullWithdrawsIt) {
    ui::Services table;
    std::weak_ptr<FixedGreeter> first;
    {
        auto greeter = std::make_shared<FixedGreeter>(1);
        first = greeter;
        table.provide<Greeter>(greeter);
    }
    EXPECT_FALSE(first.expired());  // the table keeps it alive
    table.provide<Greeter>(std::make_shared<FixedGreeter>(2));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(table.find<Greeter>()->greet(), 2);
    table.provide<Greeter>(nullptr);
    EXPECT_EQ(table.find<Greeter>(), nullptr);
}

// Each interface is held as itself, so a second base is found at its own address.
TEST(Services, OneObjectServesEachInterfaceItWasProvidedFor) {
    ui::Services table;
    auto both = std::make_shared<Both>();
    table.provide<Greeter>(both);
    table.provide<Counter>(both);
    EXPECT_EQ(table.find<Greeter>(), static_cast<Greeter*>(both.get()));
    EXPECT_EQ(table.find<Counter>(), static_cast<Counter*>(both.get()));
    EXPECT_EQ(table.find<Greeter>()->greet(), 7);
    EXPECT_EQ(table.find<Counter>()->count(), 1);
    EXPECT_EQ(both->counted, 1);
}

TEST(Services, AFreshTableHoldsNothing) {
    ui::services().provide<Greeter>(std::make_shared<FixedGreeter>(5));
    ASSERT_NE(ui::services().find<Greeter>(), nullptr);
    ui::services() = ui::Services();
    EXPECT_EQ(ui::services().find<Greeter>(), nullptr);
}

}  // namespace
