// One QApplication for every test of the program (gtest_main owns main()).
#pragma once

#include <QApplication>
#include <gtest/gtest.h>

namespace vl::test {
class QtAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!QApplication::instance()) {
      static int argc = 1;
      static char name[] = "vl_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
      QApplication::setQuitOnLastWindowClosed(false);
    }
  }
};
inline ::testing::Environment* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);
}  // namespace vl::test
