/*
 * Checks the log that Trace writes: one JSON object per line, with a time and a kind first and
 * that kind's own fields after them. The time follows from the last setFrame() call, so the frame
 * has to be set before the calls that belong to it. Two tests write to a string stream and compare
 * the whole text, which pins field order and number format; the last one goes through open() and a
 * real file.
 */
#include "runner/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using runner::Trace;

TEST(Trace, EveryKindWritesItsFieldsInAFixedOrder) {
    std::ostringstream out;
    Trace trace(out);
    trace.scene("loading_scene");
    // At 60 frames a second, frame 1 is written as 0.017, frame 61 as 1.017 and frame 216059 as
    // 3600.983. Before any setFrame() the time is 0.000.
    trace.setFrame(1);
    trace.sound("engine", "sounds/bubble.mp3", true, 0.3f, 4);
    trace.audio("effects", "stopAll", {2, 5});
    trace.audio("engine", "pause", {});
    trace.setFrame(61);
    trace.java("org/game/AppActivity", "getStartMode", "()I", {}, 2);
    // One list mixes text, integer, boolean and fraction, and each must keep its JSON type. The
    // empty braces at the end mean no answer and become null.
    trace.java("org/game/AppActivity", "track", "(Ljava/lang/String;IZD)V",
               {"bath \"2\"", -7, true, 0.5}, {});
    trace.analytics("Bath", "bath_view");
    trace.setting("coins", 12);
    trace.setting("sound", false);
    trace.setFrame(216059);
    trace.file("shots/album 1.png");
    trace.log("puppy", "tab\there");
    trace.end();
    // Backslashes in a raw string are literal, so the \" and \t below are escapes that Trace
    // itself has to write.
    EXPECT_EQ(out.str(),
              R"({"t":0.000,"kind":"scene","class":"loading_scene"}
{"t":0.017,"kind":"sound","player":"engine","file":"sounds/bubble.mp3","loop":true,"volume":0.3,"id":4}
{"t":0.017,"kind":"audio","player":"effects","operation":"stopAll","ids":[2,5]}
{"t":0.017,"kind":"audio","player":"engine","operation":"pause","ids":[]}
{"t":1.017,"kind":"java","class":"org/game/AppActivity","method":"getStartMode","signature":"()I","arguments":[],"answer":2}
{"t":1.017,"kind":"java","class":"org/game/AppActivity","method":"track","signature":"(Ljava/lang/String;IZD)V","arguments":["bath \"2\"",-7,true,0.5],"answer":null}
{"t":1.017,"kind":"analytics","name":"Bath","class":"bath_view"}
{"t":1.017,"kind":"setting","key":"coins","value":12}
{"t":1.017,"kind":"setting","key":"sound","value":false}
{"t":3600.983,"kind":"file","path":"shots/album 1.png"}
{"t":3600.983,"kind":"log","tag":"puppy","message":"tab\there"}
{"t":3600.983,"kind":"end"}
)");
}

TEST(Trace, ValuesKeepTheirTypeAndBadTextDoesNotStopTheTrace) {
    std::ostringstream out;
    Trace trace(out);
    trace.sound("effects", "a.mp3", false, 1.0f, 1);
    trace.java("C", "m", "()Ljava/lang/String;", {std::string("x")}, std::string("é"));
    // The byte 0xff cannot occur in UTF-8, so it is replaced by U+FFFD (ef bf bd) and the rest of
    // the message is kept.
    trace.log("tag", std::string("bad \xff byte"));
    EXPECT_EQ(out.str(),
              "{\"t\":0.000,\"kind\":\"sound\",\"player\":\"effects\",\"file\":\"a.mp3\",\"loop\":false,"
              "\"volume\":1.0,\"id\":1}\n"
              "{\"t\":0.000,\"kind\":\"java\",\"class\":\"C\",\"method\":\"m\",\"signature\":\"()Ljava/lang/String;\","
              "\"arguments\":[\"x\"],\"answer\":\"\xc3\xa9\"}\n"
              "{\"t\":0.000,\"kind\":\"log\",\"tag\":\"tag\",\"message\":\"bad \xef\xbf\xbd byte\"}\n");
}

TEST(Trace, WritesNothingUntilOpenedAndAnUnwritableFileIsAnError) {
    Trace quiet;
    EXPECT_FALSE(quiet.enabled());
    // On a trace that was never opened, end() is accepted and flush() still reports success.
    quiet.end();
    EXPECT_TRUE(quiet.flush());

    // The process id keeps test processes that run side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("trace_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "trace.jsonl";
    // The temporary stream closes at the end of this statement, so the old text is in the file
    // before open() has to replace it.
    std::ofstream(path) << "an older run\n";
    {
        Trace trace;
        ASSERT_EQ(trace.open(path.string()), "");
        EXPECT_TRUE(trace.enabled());
        trace.end();
        EXPECT_TRUE(trace.flush());
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"t\":0.000,\"kind\":\"end\"}\n");

    Trace bad;
    const std::string error = bad.open((dir / "missing" / "trace.jsonl").string());
    EXPECT_TRUE(error.starts_with("--trace: cannot write " + (dir / "missing" / "trace.jsonl").string() + ": "))
        << error;
    EXPECT_FALSE(bad.enabled());
    std::filesystem::remove_all(dir);
}

}  // namespace
