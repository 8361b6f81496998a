// The test program, as a host does, makes its main thread a COM apartment before it calls the
// components.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <objbase.h>

#include <gtest/gtest.h>

namespace {

class ComApartment : public ::testing::Environment {
public:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override { ::CoUninitialize(); }
};

const auto* const apartment = ::testing::AddGlobalTestEnvironment(new ComApartment);

}  // namespace
