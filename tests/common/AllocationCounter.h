#pragma once

// A test program that links AllocationCounter.cpp counts every allocation made through
// operator new, so a test can show that a path allocates nothing.
namespace kv3::test {
long allocationCount();
} // namespace kv3::test
