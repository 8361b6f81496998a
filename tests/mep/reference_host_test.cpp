#include "types/mep/reference_host.h"

#include <gtest/gtest.h>

#include "types/core/message_text.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;
using T = SystemTypes::Type;

TEST(ReferenceHost, ScopeInstallsAndRestoresEveryHook) {
  EXPECT_EQ(StaticFunctions::_fnLoadConnectorElementList, nullptr);
  ReferenceHost outer;
  ReferenceHost inner;
  outer.addConnector(1, 0, Domain::Piping, T::Vent);
  inner.addConnector(2, 0, Domain::Piping, T::Vent);
  std::shared_ptr<ConnectorElementList> list;
  {
    ReferenceHost::Scope first(outer);
    EXPECT_TRUE(StaticFunctions::_fnLoadConnectorElementList(outer.id(1, 0), list));
    {
      ReferenceHost::Scope second(inner);
      EXPECT_FALSE(StaticFunctions::_fnLoadConnectorElementList(outer.id(1, 0), list));
      EXPECT_TRUE(StaticFunctions::_fnLoadConnectorElementList(inner.id(2, 0), list));
    }
    EXPECT_TRUE(StaticFunctions::_fnLoadConnectorElementList(outer.id(1, 0), list));
    EXPECT_NE(String::StaticFunctions::_fnfromDlgW, nullptr);
  }
  EXPECT_EQ(StaticFunctions::_fnLoadConnectorElementList, nullptr);
  EXPECT_EQ(StaticFunctions::_fnShowMessage, nullptr);
  EXPECT_EQ(SystemTypes::_fnIsFitting, nullptr);
  EXPECT_EQ(SystemTypes::_fnGetDomainName, nullptr);
  EXPECT_EQ(String::StaticFunctions::_fnfromMsgW, nullptr);
}

TEST(ReferenceHost, ListsAndKeysFollowTheDocument) {
  ReferenceHost host;
  const auto c = host.addConnector(3, 1, Domain::Mechanical, T::SupplyAir, ProfileType::Rectangular,
                                   Direction::Out, 200, 100);
  ReferenceHost::Scope installed(host);

  std::shared_ptr<ConnectorElementList> list;
  ASSERT_TRUE(StaticFunctions::_fnLoadConnectorElementList(host.id(3, 0), list));
  EXPECT_EQ(list->findConnectorBy(1), c.get());
  EXPECT_FALSE(StaticFunctions::_fnLoadConnectorElementList(ConnectorID(2, 3, 0), list));  // another model
  EXPECT_FALSE(StaticFunctions::_fnLoadConnectorElementList(host.id(4, 0), list));
  EXPECT_TRUE(StaticFunctions::_fnLoadConnectorElementList2(3, list));

  ConnectorElementListKey key;
  ASSERT_TRUE(StaticFunctions::_fnLoadConnectorElementListKey(3, key, false));
  EXPECT_EQ(key, list->getKey());
  EXPECT_EQ(key.size(), 8u);
  host.touch(3);
  ConnectorElementListKey changed;
  ASSERT_TRUE(StaticFunctions::_fnLoadConnectorElementListKey(3, changed, true));
  EXPECT_NE(changed, key);
  EXPECT_EQ(changed, list->getKey());
  EXPECT_FALSE(StaticFunctions::_fnLoadConnectorElementListKey(4, key, false));
}

TEST(ReferenceHost, ConnectAndDisconnect) {
  ReferenceHost host;
  host.addConnector(1, 0, Domain::Mechanical, T::SupplyAir);
  host.addConnector(2, 0, Domain::Mechanical, T::SupplyAir);
  host.addConnector(3, 0, Domain::Mechanical, T::SupplyAir);
  EXPECT_FALSE(host.connect(host.id(1, 0), host.id(9, 0)));
  ASSERT_TRUE(host.connect(host.id(1, 0), host.id(2, 0)));
  EXPECT_EQ(host.connector(host.id(1, 0))->params.connectionState, 1);
  EXPECT_EQ(host.connector(host.id(1, 0))->params.connectedCounterpart, 2);
  EXPECT_EQ(host.connections.at(host.id(2, 0)), host.id(1, 0));

  ASSERT_TRUE(host.connect(host.id(1, 0), host.id(3, 0)));  // moves the connection
  EXPECT_EQ(host.connector(host.id(2, 0))->params.connectionState, 0);
  EXPECT_EQ(host.connector(host.id(2, 0))->params.connectedCounterpart, -1);
  EXPECT_EQ(host.connections.count(host.id(2, 0)), 0u);
  EXPECT_EQ(host.connections.size(), 2u);

  host.disconnect(host.id(3, 0));
  EXPECT_TRUE(host.connections.empty());
  EXPECT_EQ(host.connector(host.id(1, 0))->params.connectionState, 0);
}

TEST(ReferenceHost, AnswersWhatTheLibraryAsks) {
  ReferenceHost host;
  host.addConnector(1, 0, Domain::Mechanical, T::SupplyAir);
  host.addConnector(2, 0, Domain::Mechanical, T::SupplyAir);
  host.without2D = {2};
  ReferenceHost::Scope installed(host);

  EXPECT_TRUE(StaticFunctions::_fnIsValidID2D(1, false));
  EXPECT_FALSE(StaticFunctions::_fnIsValidID2D(2, false));
  EXPECT_FALSE(StaticFunctions::_fnIsValidID2D(3, false));
  int index = -1;
  EXPECT_TRUE(StaticFunctions::_fnId2DToIndex2D(1, index));
  EXPECT_EQ(index, 1);

  const ORBGUID system = ORBGUID::generate();
  EXPECT_TRUE(StaticFunctions::_fnSetMEPSystemID(host.model, 1, system));
  EXPECT_FALSE(StaticFunctions::_fnSetMEPSystemID(host.model + 1, 2, system));
  EXPECT_EQ(host.systemOfElement, (std::map<int, ORBGUID>{{1, system}}));

  StaticFunctions::_fnReportSystemManagerUndo();
  EXPECT_EQ(host.undoReports, 1);

  EXPECT_EQ(String::fromDlgW(886, 0), L"Error");
  EXPECT_EQ(String::fromMsgUTF8(1455), "Domains do not match: {0}");
  EXPECT_EQ(String::fromMsg(1), "");
  EXPECT_EQ(SystemTypes::getDomainName(Domain::Undefined), L"");
}

}  // namespace
