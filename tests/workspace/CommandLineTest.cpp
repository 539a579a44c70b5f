// What a start's arguments ask for: paths and file:// URLs as the file manager hands them, the
// run mode, the terminal's options.
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using CommandLine::Parse;

TEST(CommandLine, NamesBecomeAbsolutePathsAndTheRunModeKeepsItsPlace) {
    struct Case {
        QStringList arguments;
        bool master;
        QStringList names;
    };
    const Case cases[] = {
        {{}, false, {}},
        {{"bild.jpg"}, false, {"/home/anna/bild.jpg"}},
        {{"../urlaub/"}, false, {"/home/urlaub"}},
        {{"/fotos/a b.heic", "c.jpg"}, false, {"/fotos/a b.heic", "/home/anna/c.jpg"}},
        {{"file:///fotos/%C3%84rger%20%3E%201.jpg"}, false, {"/fotos/Ärger > 1.jpg"}},
        {{"master"}, true, {}},
        {{"master", "bild.jpg"}, true, {"/home/anna/bild.jpg"}},
        // Only the first argument is the run mode; later, it is a file's name.
        {{"bild.jpg", "master"}, false, {"/home/anna/bild.jpg", "/home/anna/master"}},
        {{"--", "-bild.jpg"}, false, {"/home/anna/-bild.jpg"}},
        // Another computer's file: kept as given, so the message can name it.
        {{"file://server/fotos/a.jpg"}, false, {"file://server/fotos/a.jpg"}},
    };
    for (const Case& c : cases) {
        const CommandLine::Request request = Parse(c.arguments, QStringLiteral("/home/anna"));
        EXPECT_EQ(request.master, c.master) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(request.names, c.names) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(request.help || request.version || !request.unknown.isEmpty());
    }
}

TEST(CommandLine, TheTerminalOptionsAnswerInGerman) {
    EXPECT_TRUE(Parse({"--help"}, "/").help);
    EXPECT_TRUE(Parse({"-h"}, "/").help);
    EXPECT_TRUE(Parse({"--version"}, "/").version);
    EXPECT_EQ(Parse({"bild.jpg", "--farbe", "--x"}, "/").unknown, QStringLiteral("--farbe"));
    EXPECT_TRUE(CommandLine::HelpText().startsWith(QStringLiteral("Aufruf: korvelle")));
    EXPECT_EQ(CommandLine::VersionText(QStringLiteral("0.1")), QStringLiteral("Korvelle 0.1\n"));
    EXPECT_TRUE(CommandLine::UnknownOptionText(QStringLiteral("--farbe")).contains(QStringLiteral("unbekannte Option")));
}

} // namespace
