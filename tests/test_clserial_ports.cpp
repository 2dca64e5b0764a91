// Finding, listing and opening the Camera Link serial libraries of the three generations, against
// the simulated grabber libraries built with the tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cllibs/ClTestSupport.h"
#include "comm/ClLibraryCheck.h"
#include "comm/ClSerial2000.h"
#include "comm/ClSerial2001.h"
#include "comm/ClSerialFactory.h"
#include "comm/ClSerialV11.h"
#include "support/FakeHost.h"
#include "support/ScopedEnv.h"

namespace cam {
namespace {

using test::ClLibDir;
using test::GrabberControl;
using test::OnlyFolders;
using test::TempFolder;
using Names = std::vector<std::string>;

// Empty entries are dropped: "/a::/b:" gives "/a" and "/b". A list with nothing left, such as ":",
// counts as no list and gives the standard folder, so the result has at least one folder in these
// cases.
TEST(ClSearchPath, SplitsTheListAndFallsBackToTheStandardFolder) {
    EXPECT_EQ(ClSearchPath::FromList("/a::/b:").folders, (Names{"/a", "/b"}));
    EXPECT_EQ(ClSearchPath::FromList("").folders, (Names{"/usr/local/lib/cameralink"}));
    EXPECT_EQ(ClSearchPath::FromList(":").folders, (Names{"/usr/local/lib/cameralink"}));
    ClSearchPath path = ClSearchPath::FromList("/a:/b");
    // The first candidate is the bare file name. Without a slash in it, the dynamic loader
    // searches its own path; the names after it are tried as given.
    EXPECT_EQ(path.Candidates("libclserial.so"),
              (Names{"libclserial.so", "/a/libclserial.so", "/b/libclserial.so"}))
        << "the dynamic loader's own search comes first";
    // Switching the loader search off removes just the bare name, and the folders keep their
    // order.
    path.loaderSearch = false;
    EXPECT_EQ(path.Candidates("x.so"), (Names{"/a/x.so", "/b/x.so"}));
}

TEST(ClSearchPath, ReadsClSerialPath) {
    {
        // Kept in a block of its own so that this setting ends before the variable is removed
        // below.
        test::ScopedEnv set("CLSERIALPATH", "/opt/grabber/lib:/opt/other");
        EXPECT_EQ(ClSearchPath::FromEnvironment().folders,
                  (Names{"/opt/grabber/lib", "/opt/other"}));
    }
    // A null value stands for a variable that is not set, which must lead to the same fallback as
    // an empty list.
    test::ScopedEnv unset("CLSERIALPATH", nullptr);
    EXPECT_EQ(ClSearchPath::FromEnvironment().folders, (Names{"/usr/local/lib/cameralink"}));
}

// ---- 2000 generation: one file per grabber ---------------------------------------------------

struct FolderCase {
    const char* fault;  // what a wrong result would show
    Names files;        // links to a grabber library placed in the folder
    // Made as empty files because only their names are under test.
    Names plainFiles;   // empty files, folders end in '/'
    Names expected;
};

class Cl2000Enumeration : public ::testing::TestWithParam<FolderCase> {};

TEST_P(Cl2000Enumeration, ListsMatchingFilesSorted) {
    const FolderCase& c = GetParam();
    TempFolder folder;
    // The links all lead to one library, so the files differ in nothing but their names.
    for (const std::string& name : c.files) folder.Link(ClLibDir("2000") + "/clsersima.so", name);
    for (const std::string& name : c.plainFiles) {
        // An entry such as "clserdir.so/" becomes a folder named "clserdir.so". Entries must not
        // be empty, since back() needs a character.
        if (name.back() == '/')
            folder.MakeFolder(name.substr(0, name.size() - 1));
        else
            folder.Touch(name);
    }
    test::FakeHost fake;
    ClSerial2000 transport(fake.host(), OnlyFolders({folder.path()}));
    EXPECT_EQ(transport.GetPortCount(), static_cast<int>(c.expected.size())) << c.fault;
    EXPECT_EQ(transport.PortNames(), c.expected) << c.fault;
    // The first index past the end and a negative one give an empty name instead of reading
    // outside the list. For the empty list the first of these is index 0.
    EXPECT_EQ(transport.GetPortName(static_cast<int>(c.expected.size())), "");
    EXPECT_EQ(transport.GetPortName(-1), "");
}

// Sorting uses the whole name, so "clserbeta.so" comes before "libclserzeta.so". In the pattern
// row "clser.so" counts because the star may stand for nothing, and it is listed although it is an
// empty file: listing does not load. "clser.so.1" has the wrong ending, "xclser.so" the wrong
// start, and "libclallserial.so" does not begin with "libclser".
INSTANTIATE_TEST_SUITE_P(
    Folders, Cl2000Enumeration,
    ::testing::Values(
        FolderCase{"no library: an empty list", {}, {}, {}},
        FolderCase{"one library", {"clsersima.so"}, {}, {"clsersima.so"}},
        FolderCase{"two libraries in name order, whatever the directory order",
                   {"libclserzeta.so", "clserbeta.so"},
                   {},
                   {"clserbeta.so", "libclserzeta.so"}},
        FolderCase{
            "only clser*.so and libclser*.so count",
            {"clserok.so"},
            {"clser.so", "clser.so.1", "xclser.so", "clser.txt", "libclallserial.so", "libcl.so"},
            {"clser.so", "clserok.so"}},
        FolderCase{"a folder with a matching name is no library", {}, {"clserdir.so/"}, {}}));

TEST(Cl2000, MissingFolderGivesNoPorts) {
    test::FakeHost fake;
    ClSerial2000 transport(fake.host(), OnlyFolders({"/nonexistent/cameralink"}));
    // A folder that is not there is treated like an empty one, and Open then fails for want of an
    // entry.
    EXPECT_EQ(transport.GetPortCount(), 0);
    EXPECT_EQ(transport.GetPortName(0), "");
    EXPECT_FALSE(transport.Open(0));
}

// Names are sorted within a folder but not across folders, so "clserz.so" of the first folder
// stays ahead of "clsera.so" of the second. The second "clserz.so" is hidden, which leaves two
// entries out of three files.
TEST(Cl2000, FoldersInSearchOrderAndEarlierNamesHideLaterOnes) {
    TempFolder first, second;
    first.Link(ClLibDir("2000") + "/clsersima.so", "clserz.so");
    second.Link(ClLibDir("2000") + "/clsersima.so", "clsera.so");
    second.Link(ClLibDir("2000") + "/libclsersimb.so", "clserz.so");
    test::FakeHost fake;
    ClSerial2000 transport(fake.host(), OnlyFolders({first.path(), second.path()}));
    EXPECT_EQ(transport.GetPortCount(), 2);
    EXPECT_EQ(transport.PortNames(), (Names{"clserz.so", "clsera.so"}));
    // The path shows which of the two equal names was kept; the name alone could not.
    EXPECT_EQ(transport.PortPath(0), first.path() + "/clserz.so");
    EXPECT_EQ(transport.PortPath(1), second.path() + "/clsera.so");
}

class Cl2000Open : public ::testing::Test {
  protected:
    // line and env stand before transport, because the library takes its terminal from the
    // environment when a port is opened.
    test::PtyLine line;
    test::PtyEnvironment env{line.SlavePath()};
    test::FakeHost fake;
    // Both libraries of the folder are watched, so a test can also show that the other one was
    // left alone.
    GrabberControl a{ClLibDir("2000") + "/clsersima.so"};
    GrabberControl b{ClLibDir("2000") + "/libclsersimb.so"};
    ClSerial2000 transport{fake.host(), OnlyFolders({ClLibDir("2000")})};
};

// The one index does two jobs: it picks the file from the list and is also passed to clSerialInit.
// Entry 1 is libclsersimb.so, and that library receives 1, not 0.
TEST_F(Cl2000Open, ListPositionIsTheLibraryAndThePortIndex) {
    ASSERT_TRUE(a.Ok() && b.Ok());
    ASSERT_EQ(transport.GetPortCount(), 2);
    ASSERT_TRUE(transport.Open(1));
    EXPECT_TRUE(transport.IsOpen());
    EXPECT_EQ(b.Calls(), (Names{"clSerialInit 1"}));
    EXPECT_TRUE(a.Calls().empty()) << "only the library of entry 1 is used";
    transport.Close();
    EXPECT_FALSE(transport.IsOpen());
    EXPECT_EQ(b.Calls().back(), "clSerialClose");
}

TEST_F(Cl2000Open, OpenListsTheFolderWhenNothingAskedForTheListYet) {
    ASSERT_TRUE(transport.Open(0));
    // The log holds the init and nothing else, so reading the folder for the list called no
    // function of the library.
    EXPECT_EQ(a.Calls(), (Names{"clSerialInit 0"}));
}

TEST_F(Cl2000Open, IndexOutsideTheListFails) {
    // The folder has two libraries, so 2 is the first index outside. It must be turned down before
    // a library is touched, as the empty logs show.
    EXPECT_FALSE(transport.Open(2));
    EXPECT_FALSE(transport.Open(-1));
    EXPECT_FALSE(transport.IsOpen());
    EXPECT_TRUE(a.Calls().empty() && b.Calls().empty());
}

TEST_F(Cl2000Open, FailedInitLeavesThePortClosedAndTheLibraryUnloaded) {
    a.Fail("clSerialInit");
    EXPECT_FALSE(transport.Open(0));
    EXPECT_FALSE(transport.IsOpen());
    // The log below is read after this line, so it also proves that the refused write never
    // reached the library.
    EXPECT_FALSE(transport.Write("x", 1));
    EXPECT_EQ(a.Calls(), (Names{"clSerialInit 0"})) << "no close of a port that never opened";
}

TEST_F(Cl2000Open, NineThousandSixHundredMakesNoLibraryCall) {
    ASSERT_TRUE(transport.OpenPort(0, 9600));
    // No clSetBaudRate follows the init: for this generation 9600 is accepted as it is.
    EXPECT_EQ(a.Calls(), (Names{"clSerialInit 0"}));
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(Cl2000Open, OtherRatesAreRefusedAndThePortStaysOpen) {
    EXPECT_FALSE(transport.OpenPort(0, 115200));
    EXPECT_TRUE(transport.IsOpen()) << "a refused rate leaves the port open";
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Selected baud rate is not supported.");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::Exclamation);
    // The refusal is decided in the transport, so the library sees neither the rate nor a close.
    EXPECT_EQ(a.Calls(), (Names{"clSerialInit 0"}));
}

// ---- 2001 generation: manufacturers behind one library ------------------------------------------

class Cl2001Open : public ::testing::TestWithParam<int> {
  protected:
    test::PtyLine line;
    test::PtyEnvironment env{line.SlavePath()};
    test::FakeHost fake;
    GrabberControl lib{ClLibDir("2001") + "/libclserial.so"};
    ClSerial2001 transport{fake.host(), OnlyFolders({ClLibDir("2001")})};
};

// A plain test on a parameterised fixture runs once and has no parameter; GetParam() must not be
// called in it.
TEST_F(Cl2001Open, ListsTheManufacturers) {
    ASSERT_TRUE(lib.Ok());
    EXPECT_EQ(transport.GetPortCount(), 2);
    EXPECT_EQ(transport.PortNames(), (Names{"SimGrabber Alpha", "SimGrabber Beta"}));
    // One query per manufacturer and none beyond the count, which the library reports separately
    // through clGetNumManufacturers.
    EXPECT_EQ(lib.CallsOf("clGetManufacturer"),
              (Names{"clGetManufacturer 0 128", "clGetManufacturer 1 128"}));
}

// The whole log is compared, so the order is fixed too: the manufacturer is selected first, then
// the port is opened. For index 1 that gives "clSelectManufacturer SimGrabber Beta" followed by
// "clSerialInit 1".
TEST_P(Cl2001Open, IndexSelectsTheManufacturerByNameAndOpensThatPort) {
    const int index = GetParam();
    ASSERT_EQ(transport.GetPortCount(), 2);
    // Removes the calls made for the list, so the comparison covers Open alone.
    lib.Reset();
    ASSERT_TRUE(transport.Open(index));
    const std::string name = index == 0 ? "SimGrabber Alpha" : "SimGrabber Beta";
    EXPECT_EQ(lib.Calls(),
              (Names{"clSelectManufacturer " + name, "clSerialInit " + std::to_string(index)}));
}

INSTANTIATE_TEST_SUITE_P(Manufacturers, Cl2001Open, ::testing::Values(0, 1));

TEST_F(Cl2001Open, OpenListsTheManufacturersWhenNothingAskedForTheListYet) {
    ASSERT_TRUE(transport.Open(1));
    // The name of entry 1 is known only from the list, so Open must have read it by itself.
    EXPECT_EQ(lib.CallsOf("clSelectManufacturer"), (Names{"clSelectManufacturer SimGrabber Beta"}));
}

TEST_F(Cl2001Open, RefusedManufacturerOpensNothing) {
    lib.Fail("clSelectManufacturer");
    EXPECT_FALSE(transport.Open(0));
    EXPECT_FALSE(transport.IsOpen());
    // Going on after a refused selection could open a port of another manufacturer, so
    // clSerialInit must not be reached.
    EXPECT_TRUE(lib.CallsOf("clSerialInit").empty());
}

// Unlike the 2000 transport, this one does not check the index itself. Entry 5 has no name, an
// empty one is passed on, and the library's refusal ends the attempt. The logged line therefore
// ends in a space.
TEST_F(Cl2001Open, UnknownIndexPassesAnEmptyNameAndFails) {
    ASSERT_EQ(transport.GetPortCount(), 2);
    lib.Reset();
    EXPECT_FALSE(transport.Open(5));
    EXPECT_EQ(lib.CallsOf("clSelectManufacturer"), (Names{"clSelectManufacturer "}));
    EXPECT_TRUE(lib.CallsOf("clSerialInit").empty());
}

TEST_F(Cl2001Open, FailedInitFails) {
    // Here the selection succeeds and only the init fails, and the transport must still count as
    // closed.
    lib.Fail("clSerialInit");
    EXPECT_FALSE(transport.Open(0));
    EXPECT_FALSE(transport.IsOpen());
}

TEST_F(Cl2001Open, FailedCountGivesAnEmptyList) {
    // The library loads and has two manufacturers, but without a count none of them is listed.
    lib.Fail("clGetNumManufacturers");
    EXPECT_EQ(transport.GetPortCount(), 0);
}

// The list of two survives both an incomplete library and a missing one, so a selection made
// earlier keeps its name. The 1.1 transport behaves the other way; see
// UnusableLibraryEmptiesTheList.
TEST(Cl2001, UnusableLibraryLeavesThePreviousList) {
    TempFolder folder;
    // A link in a temporary folder lets the test exchange the library underneath one and the same
    // transport.
    folder.Link(ClLibDir("2001") + "/libclserial.so", "libclserial.so");
    test::FakeHost fake;
    ClSerial2001 transport(fake.host(), OnlyFolders({folder.path()}));
    ASSERT_EQ(transport.GetPortCount(), 2);
    folder.Remove("libclserial.so");
    // This copy loads but lacks a function, so the list can be kept only if the transport notices
    // that before it clears anything.
    folder.Link(ClLibDir("2001-broken") + "/libclserial.so", "libclserial.so");
    EXPECT_EQ(transport.GetPortCount(), 2);
    EXPECT_EQ(transport.GetPortName(1), "SimGrabber Beta");
    folder.Remove("libclserial.so");
    EXPECT_EQ(transport.GetPortCount(), 2);
}

// ---- 1.1 generation: every port in one list ---------------------------------------------------

class ClV11Open : public ::testing::Test {
  protected:
    // The same order as in the fixtures above: terminal, environment, then transport.
    test::PtyLine line;
    test::PtyEnvironment env{line.SlavePath()};
    test::FakeHost fake;
    GrabberControl lib{ClLibDir("v11") + "/libclallserial.so"};
    ClSerialV11 transport{fake.host(), OnlyFolders({ClLibDir("v11")})};
};

TEST_F(ClV11Open, NamesAreManufacturerDashPort) {
    ASSERT_TRUE(lib.Ok());
    EXPECT_EQ(transport.GetPortCount(), 2);
    // The library gives manufacturer and port name separately; the transport joins them with " -
    // ", as in "SimGrabber Alpha" and "CL0".
    EXPECT_EQ(transport.PortNames(), (Names{"SimGrabber Alpha - CL0", "SimGrabber Beta - CL1"}));
    EXPECT_EQ(lib.CallsOf("clGetPortInfo"),
              (Names{"clGetPortInfo 0 128 128", "clGetPortInfo 1 128 128"}));
}

// The log shows the init alone, with no clGetPortInfo: this generation needs no list to open a
// port, since the index goes straight to the library. That also leaves it to the library to refuse
// index 2.
TEST_F(ClV11Open, IndexGoesToInit) {
    ASSERT_TRUE(transport.Open(1));
    EXPECT_EQ(lib.Calls(), (Names{"clSerialInit 1"}));
    EXPECT_FALSE(transport.Open(2)) << "the library has two ports";
    // Port 1 was open until the failed attempt. It is not restored, so a failed Open leaves the
    // transport with no port at all.
    EXPECT_FALSE(transport.IsOpen()) << "a new open closes the old port first";
}

TEST(ClV11, UnusableLibraryEmptiesTheList) {
    TempFolder folder;
    folder.Link(ClLibDir("v11") + "/libclallserial.so", "libclallserial.so");
    test::FakeHost fake;
    ClSerialV11 transport(fake.host(), OnlyFolders({folder.path()}));
    ASSERT_EQ(transport.GetPortCount(), 2);
    // Once the library is gone its entries are dropped, and index 0 has no name any more.
    folder.Remove("libclallserial.so");
    EXPECT_EQ(transport.GetPortCount(), 0);
    EXPECT_EQ(transport.GetPortName(0), "");
}

// ---- Libraries that lack a function, loading and unloading
// ---------------------------------------

struct BrokenCase {
    const char* variant;
    const char* file;
    // Function the library does not export; it must appear in the load error.
    const char* missing;
    Transport mode;
};

class ClMissingFunction : public ::testing::TestWithParam<BrokenCase> {};

// One missing function makes the whole library unusable, even if the function is not needed for
// opening. The three generations must agree on this, although they notice it at different moments.
TEST_P(ClMissingFunction, CountsAsAMissingLibrary) {
    const BrokenCase& c = GetParam();
    test::FakeHost fake;
    auto transport = MakeClSerial(c.mode, fake.host(), OnlyFolders({ClLibDir(c.variant)}));
    const int listed = transport->GetPortCount();
    // The 2000 list is built from file names without loading, so the broken file counts as 1 and
    // fails only in Open. The others must load the library to list its ports and so give 0.
    EXPECT_EQ(listed, c.mode == Transport::CameraLink2000 ? 1 : 0)
        << "the 2000 list only names files";
    EXPECT_FALSE(transport->Open(0));
    EXPECT_FALSE(transport->IsOpen());
    // Read after the failed Open, which is where the 2000 transport loads the library for the
    // first time.
    EXPECT_NE(transport->LastLoadError().find(c.missing), std::string::npos)
        << transport->LastLoadError();
    // A library given up halfway must not stay in the process, or its handle would be lost.
    EXPECT_FALSE(test::IsLoaded(ClLibDir(c.variant) + "/" + c.file)) << "closed again";
}

INSTANTIATE_TEST_SUITE_P(Generations, ClMissingFunction,
                         ::testing::Values(BrokenCase{"2000-broken", "clsernoread.so",
                                                      "clSerialRead", Transport::CameraLink2000},
                                           BrokenCase{"2001-broken", "libclserial.so",
                                                      "clGetErrorText", Transport::CameraLink2001},
                                           BrokenCase{"v11-broken", "libclallserial.so",
                                                      "clFlushPort", Transport::CameraLinkV11}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             // Named after the function, because the hyphen in the variant is not
                             // allowed in a test name.
                             return std::string("Lacks_") + info.param.missing;
                         });

// What `camctl ports` shows of each library: every function the generation needs is looked up,
// all that are missing are named, and the library is closed again.
struct CheckCase {
    const char* variant;
    const char* file;
    Transport mode;
    std::vector<std::string> missing;  // empty: usable
};

class ClLibraryChecks : public ::testing::TestWithParam<CheckCase> {};

// Checks the file on its own first, then finds it again through its folder; both ways must report
// the same missing functions.
TEST_P(ClLibraryChecks, NameEveryMissingFunction) {
    const CheckCase& c = GetParam();
    const std::string path = ClLibDir(c.variant) + "/" + c.file;
    const ClLibraryCheck check = CheckClLibrary(path, c.mode);
    // An empty text means that the file loaded, so a missing function is not confused with a file
    // that cannot be loaded.
    EXPECT_EQ(check.loadError, "");
    EXPECT_EQ(check.missing, c.missing);
    EXPECT_EQ(check.Usable(), c.missing.empty());
    EXPECT_FALSE(test::IsLoaded(path)) << "closed again";
    const std::vector<ClLibraryCheck> found =
        CheckClLibraries(c.mode, OnlyFolders({ClLibDir(c.variant)}));
    // The complete 2000 folder holds two grabber libraries, clsersima.so and libclsersimb.so. The
    // other folders give one entry each.
    ASSERT_EQ(found.size(), c.mode == Transport::CameraLink2000 && c.missing.empty() ? 2u : 1u)
        << "every library found";
    // In name order clsersima.so stands before libclsersimb.so, so entry 0 is the file of the row.
    EXPECT_EQ(found[0].path, c.mode == Transport::CameraLink2000 && c.missing.empty()
                                 ? ClLibDir(c.variant) + "/clsersima.so"
                                 : path);
    EXPECT_EQ(found[0].missing, c.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ClLibraryChecks,
    ::testing::Values(
        CheckCase{"2000", "clsersima.so", Transport::CameraLink2000, {}},
        CheckCase{"2000-broken", "clsernoread.so", Transport::CameraLink2000, {"clSerialRead"}},
        CheckCase{"2001", "libclserial.so", Transport::CameraLink2001, {}},
        CheckCase{"2001-broken", "libclserial.so", Transport::CameraLink2001, {"clGetErrorText"}},
        CheckCase{"v11", "libclallserial.so", Transport::CameraLinkV11, {}},
        CheckCase{"v11-broken", "libclallserial.so", Transport::CameraLinkV11, {"clFlushPort"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) {
        // Hyphens are not allowed in test names, so "2001-broken" becomes "Cl2001_broken".
        std::string name = info.param.variant;
        std::replace(name.begin(), name.end(), '-', '_');
        return "Cl" + name;
    });

TEST(ClLibraryChecks, FileThatIsNoLibraryIsNamedWithTheLoaderText) {
    TempFolder folder;
    // An empty file exists but is no library. It must be reported, whereas the folder that does
    // not exist adds no entry.
    folder.Touch("libclallserial.so");
    const std::vector<ClLibraryCheck> found =
        CheckClLibraries(Transport::CameraLinkV11, OnlyFolders({folder.path(), "/nonexistent"}));
    ASSERT_EQ(found.size(), 1u) << "a folder without the file adds nothing";
    EXPECT_FALSE(found[0].Usable());
    // The problem text comes from the loader and must name the file, or the user could not tell
    // which one to replace.
    EXPECT_NE(found[0].Problem().find("libclallserial.so"), std::string::npos)
        << found[0].Problem();
}

TEST(ClLoading, MissingLibraryIsReportedForTheLog) {
    test::FakeHost fake;
    ClSerialV11 transport(fake.host(), OnlyFolders({"/nonexistent/a", "/nonexistent/b"}));
    EXPECT_FALSE(transport.Open(0));
    // Each folder that was tried has to appear with its full path; keeping only the last error
    // would hide the first place searched.
    EXPECT_NE(transport.LastLoadError().find("/nonexistent/a/libclallserial.so"),
              std::string::npos);
    EXPECT_NE(transport.LastLoadError().find("/nonexistent/b/libclallserial.so"),
              std::string::npos);
}

// An incomplete copy does not end the search. The complete one in the second folder serves, and
// the error of the first must be gone once a library has been found.
TEST(ClLoading, LaterFolderServesWhenAnEarlierCopyIsIncomplete) {
    test::FakeHost fake;
    ClSerialV11 transport(fake.host(), OnlyFolders({ClLibDir("v11-broken"), ClLibDir("v11")}));
    EXPECT_EQ(transport.GetPortCount(), 2);
    EXPECT_EQ(transport.LastLoadError(), "");
}

TEST(ClLoading, LoaderSearchComesFirstThenTheFolders) {
    // A copy that the loader finds by itself would be used before the test folder, and its number
    // of manufacturers is unknown. The test is then skipped, after the handle from this probe has
    // been given back.
    void* installed = dlopen("libclserial.so", RTLD_LAZY);
    if (installed) {
        dlclose(installed);
        GTEST_SKIP() << "this machine has a libclserial.so of its own";
    }
    ClSearchPath path = ClSearchPath::FromList(ClLibDir("2001"));
    // FromList leaves the loader search on, and without it this test would not cover the step from
    // the loader to the folders.
    ASSERT_TRUE(path.loaderSearch);
    test::FakeHost fake;
    ClSerial2001 transport(fake.host(), path);
    // The bare name fails first, as the probe showed, so the two manufacturers come from the
    // folder.
    EXPECT_EQ(transport.GetPortCount(), 2);
}

// Follows the library through one life: unloaded after listing, loaded by Open, still loaded after
// a second listing, and unloaded by Close.
TEST(ClLoading, EnumerationUnloadsAndOpenKeepsTheLibraryUntilClose) {
    test::PtyLine line;
    test::PtyEnvironment env(line.SlavePath());
    test::FakeHost fake;
    const std::string path = ClLibDir("v11") + "/libclallserial.so";
    ClSerialV11 transport(fake.host(), OnlyFolders({ClLibDir("v11")}));
    ASSERT_EQ(transport.GetPortCount(), 2);
    EXPECT_FALSE(test::IsLoaded(path));
    ASSERT_TRUE(transport.Open(0));
    EXPECT_TRUE(test::IsLoaded(path));
    // Listing loads and releases the library for itself. That release must not take away the one
    // the open port is still using.
    EXPECT_EQ(transport.GetPortCount(), 2) << "listing while a port is open";
    EXPECT_TRUE(transport.IsOpen());
    EXPECT_TRUE(test::IsLoaded(path));
    transport.Close();
    EXPECT_FALSE(test::IsLoaded(path));
}

TEST(ClLoading, DestructionClosesThePort) {
    test::PtyLine line;
    test::PtyEnvironment env(line.SlavePath());
    test::FakeHost fake;
    // Stands outside the block so that the log can still be read once the transport is gone.
    GrabberControl lib(ClLibDir("2001") + "/libclserial.so");
    {
        ClSerial2001 transport(fake.host(), OnlyFolders({ClLibDir("2001")}));
        ASSERT_TRUE(transport.Open(0));
    }
    // No Close was called, so this last entry comes from the destructor. Without it the grabber's
    // port would stay open after its owner had ended.
    EXPECT_EQ(lib.Calls().back(), "clSerialClose");
}

}  // namespace
}  // namespace cam
