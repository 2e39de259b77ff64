/*
 * Checks how a server override is applied to base addresses: the part up to the host and port is
 * swapped and the rest is kept. The override is shared state, so the order of the steps in the
 * test matters.
 */
#include "framework/server_host.h"

#include <gtest/gtest.h>

#include "tests/support/headless_fixture.h"

namespace Framework {
namespace {

class ServerHostTest : public test_support::HeadlessTest {};

TEST_F(ServerHostTest, TheOverrideReplacesSchemeHostAndPortAndKeepsThePath) {
    // No override is set yet, so the address comes back unchanged.
    EXPECT_EQ(ServerHost::RewriteBaseAddress("http://127.0.0.1:18620/api/"), "http://127.0.0.1:18620/api/");
    ASSERT_TRUE(ServerHost::SetOverride("http://10.0.0.5:9000/"));
    struct Case {
        const char *address, *expected;
    } cases[] = {
        {"http://127.0.0.1:18620/api/", "http://10.0.0.5:9000/api/"},
        {"https://cdn.example.com/update/", "http://10.0.0.5:9000/update/"},
        {"http://127.0.0.1:18620", "http://10.0.0.5:9000"},
        {"http://127.0.0.1:18620?x=1", "http://10.0.0.5:9000?x=1"},
        {"api/v1/", "api/v1/"},  // no scheme://host to replace
        {"", ""},
    };
    for (const auto& k : cases) EXPECT_EQ(ServerHost::RewriteBaseAddress(k.address), k.expected) << k.address;

    // A value without a scheme is refused.
    EXPECT_FALSE(ServerHost::SetOverride("10.0.0.6:9000"));
    EXPECT_EQ(ServerHost::Override(), "http://10.0.0.5:9000");  // a bad value changes nothing
}

}  // namespace
}  // namespace Framework
