/*
 * Carries one run of the game from its options to an exit code. prepare checks the input and opens
 * the outputs, boot starts the engine and the game, play handles one script line at a time, and
 * finish runs the frames left over and settles what was written. Game time moves only in
 * stepFrame, which waits and gestures call and which sets stop_ at the frame limit or when the
 * game ends. boot relies on the data directory and trace that prepare settled. Screenshots may
 * fail after they were asked for, so the exit code is final only after waitForShots.
 */
#include "runner/runner.h"

#include "app/AppEntry.h"
#include "app/GameGlobals.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/bootstrap.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/frame_services.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/storage.h"
#include "engine/view.h"
#include "runner/file_watch.h"
#include "runner/java_stand_ins.h"
#include "runner/node_finder.h"
#include "runner/scene_dump.h"
#include "runner/screen_class.h"
#include "runner/trace_recorder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace runner {
namespace {

namespace fs = std::filesystem;
using engine::Director;

std::string quoted(const std::string& word) { return "\"" + word + "\""; }

// A bool setting carries its value in number as 1 or 0, so both kinds are printed from the same
// field.
std::string describe(const SettingValue& v) {
    return v.isBool ? (v.number ? "true" : "false") : std::to_string(v.number);
}

// This only puts the event in the view's queue; the game hears of it when the next frame runs.
void queueTouch(engine::GLView* view, const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began: view->touchBegan(e.id, e.point); break;
        case TouchPhase::Moved: view->touchMoved(e.id, e.point); break;
        case TouchPhase::Ended: view->touchEnded(e.id, e.point); break;
        case TouchPhase::Cancelled: view->touchCancelled(e.id, e.point); break;
    }
}

}  // namespace

// Nothing starts until the returned function is called, which boot does once the engine, the
// random source and the Java half are set up.
ApplicationFactory defaultApplication() {
    return [] {
        puppycare_android_app_init(engine::Jni::env());
        // The entry keeps the application it made.
        return std::shared_ptr<engine::Application>(engine::Application::getInstance(), [](engine::Application*) {});
    };
}

// Both streams are kept by reference and must outlive the Runner. The factory is only stored here;
// boot calls it.
Runner::Runner(Options options, std::ostream& messages, std::ostream& summary, ApplicationFactory application)
    : options_(std::move(options)), messages_(messages), summary_(summary), makeApplication_(std::move(application)) {}

Runner::~Runner() {
    // A run left before finish may still have pictures under way.
    shotWriter_.wait();
    // Nothing of this run may reach the trace or the next run: listeners first, then the scenes.
    recorder_.reset();
    // application_ is set only by boot, so a Runner that got no further than prepare leaves the
    // director alone.
    if (application_) Director::getInstance()->resetForTests();
    application_.reset();
}

// The assets and the script are checked before anything is made, so a mistake in either leaves no
// new directory or trace behind.
bool Runner::prepare() {
    const auto bad = [this](const std::string& what) {
        messages_ << "puppy: " << what << "\n";
        return false;
    };
    if (auto e = checkDirectory(options_.assets, "--assets"); !e.empty()) return bad(e);
    if (!options_.script.empty()) {
        script_ = loadScript(options_.script);
        if (script_.error) return bad(options_.script + ": " + script_.error->describe() + " (nothing was played)");
    }
    if (auto e = prepareWritableDirectory(options_.shots, "--shots"); !e.empty()) return bad(e);
    if (options_.data.empty()) {
        temporaryData_.emplace();
        if (!temporaryData_->error().empty()) return bad("--data: " + temporaryData_->error());
        data_ = temporaryData_->path();
    } else {
        if (auto e = prepareWritableDirectory(options_.data, "--data"); !e.empty()) return bad(e);
        // Log lines lose the data directory's path; a short relative one could match other text.
        std::error_code ec;
        // On an error absolute returns an empty path, so the path is then taken as it was given.
        data_ = fs::absolute(options_.data, ec).string();
        if (ec) data_ = options_.data;
    }
    if (!options_.trace.empty()) {
        // The error code is not looked at: without its directory the trace cannot be opened, and
        // open gives the message. A bare file name has no parent to make.
        std::error_code ec;
        if (const fs::path parent = fs::path(options_.trace).parent_path(); !parent.empty())
            fs::create_directories(parent, ec);
        if (auto e = trace_.open(options_.trace); !e.empty()) return bad(e);
    }
    frameLimit_ = options_.secondsFrames;
    // A script without --seconds leaves the limit empty, so the script alone sets the length of
    // the run.
    if (!frameLimit_ && options_.script.empty()) frameLimit_ = defaultFramesWithoutScript;
    return true;
}

void Runner::boot() {
    auto* director = Director::getInstance();
    // A process plays one run, but a test may play several: each starts as a fresh process would.
    recorder_.reset();
    stop_ = StopReason::None;
    background_ = false;
    engine::startEngine(options_.assets, data_);
    resetGameGlobals();
    // Seeded before the application is made, so numbers drawn during the game's start-up follow
    // --seed too.
    engine::Random::seed(options_.seed);

    // False both for --no-java and for a JVM that did not start. Later steps ask java_, not the
    // option, and so treat the two alike.
    java_ = false;
    if (options_.java) {
        java_ = JavaStandIns::start();
        if (!java_) messages_ << "puppy: warning: no JVM could be started; the game runs without the Java half\n";
    }
    if (java_) JavaStandIns::configure(options_.startMode, options_.banner, options_.iconAd);
    else JavaStandIns::shutOff();

    // Made even when no trace is written, because stepFrame, finish and the closing line use the
    // recorder in every run.
    recorder_ = std::make_unique<TraceRecorder>(trace_);
    recorder_->setDataDirectory(engine::FileUtils::getInstance().getWritablePath());
    if (trace_.enabled()) {
        std::error_code ec;
        const std::string settings = fs::relative(engine::UserDefault::filePath(), data_, ec).string();
        auto watch = std::make_unique<FileWatch>(data_, std::set<std::string>{settings});
        if (!watch->error().empty()) messages_ << "puppy: warning: " << watch->error() << "; no file lines\n";
        recorder_->watchFiles(std::move(watch));
    }
    // What happens during the launch belongs to frame 0; the first stepFrame moves on from there.
    recorder_->setFrame(0);

    // The factory may run the game's own start-up entry, so everything the game can call or be
    // watched by has to stand before this line.
    application_ = makeApplication_();
    application_->initGLContextAttrs();
    // The host makes the view with the device's frame; the launch handler sets the design size.
    director->setOpenGLView(
        engine::GLView::createWithFrameSize("Fenwyth", {float(options_.frameWidth), float(options_.frameHeight)}));
    application_->applicationDidFinishLaunching();
    recorder_->afterFrame();
    // A game can end during its launch. With stop_ set, run plays no line and finish runs no
    // frame.
    if (director->hasEnded()) {
        recorder_->end();
        stop_ = StopReason::GameEnded;
    }
}

std::int64_t Runner::frame() const { return std::int64_t(Director::getInstance()->getFrameCount()); }

std::string Runner::screenClass() const { return screenClassOf(Director::getInstance()->getRunningScene()); }

// With a limit of 60, a count of 59 still lets a frame run and 60 does not. An empty limit never
// stops the run.
bool Runner::atFrameLimit() const { return frameLimit_ && frame() >= *frameLimit_; }

bool Runner::stepFrame() {
    if (stop_ != StopReason::None) return false;
    // No frame runs and the count stands still, yet the answer is true so that the script can
    // reach its foreground line. A wait of 100 frames here passes without moving game time, and a
    // loop that waits for the count to rise must test background_ itself.
    if (background_) return true;
    // Tested before the frame is run, so a limit of 0 leaves just the launch.
    if (atFrameLimit()) {
        stop_ = StopReason::Seconds;
        return false;
    }
    auto* director = Director::getInstance();
    const std::int64_t next = frame() + 1;
    // The recorder and the Java half are told the coming frame before mainLoop, so what the game
    // does inside it goes under that number and time.
    recorder_->setFrame(next);
    if (java_) JavaStandIns::tellGameTime(double(next) * Director::kFrameSeconds);
    director->mainLoop();
    recorder_->afterFrame();
    // The trace has heard every call and line already; records kept for tests would grow with a
    // long run.
    engine::AudioLog::clear();
    engine::Log::instance().forgetLines();
    if (java_ && recorder_->takeJavaCalled()) JavaStandIns::forgetCalls();
    if (director->hasEnded()) {
        recorder_->end();
        stop_ = StopReason::GameEnded;
        return false;
    }
    return true;
}

// Each event is made as its frame comes, so a long gesture holds no memory and --seconds cuts
// it short at once.
void Runner::queueTouches(const TouchPath& path) {
    // Counts the steps made within this gesture. Events at frames 0, 0 and 3 are queued as two at
    // once, then one after three steps, so frames in a path must not go backwards. No step follows
    // the last event: the next line or finish delivers it.
    std::int64_t at = 0;
    for (std::int64_t i = 0; i < path.size(); ++i) {
        const TouchEvent e = path[i];
        for (; at < e.frame; ++at)
            if (!stepFrame()) return;
        // No finger reaches an app in the background.
        if (!background_) queueTouch(Director::getInstance()->getOpenGLView(), e);
    }
}

std::ostream& Runner::aboutLine(const Command& command) { return aboutLine(messages_, command); }

std::ostream& Runner::aboutLine(std::ostream& out, const Command& command) {
    return out << "puppy: " << command.place() << " (" << command.source << "): ";
}

int Runner::fail(const Command& command, const std::string& what) {
    aboutLine(command) << what << "\n";
    // A line of an included file is named by the file too, so two files' lines never share a shot.
    std::string shot = "failed-" + std::to_string(command.line);
    if (!command.file.empty()) shot = "failed-" + fs::path(command.file).stem().string() + "-" + std::to_string(command.line);
    const std::string failure = "puppy: cannot write " + shot + ".png";
    // A picture refused at once is reported here; one that fails later is reported by waitForShots
    // with the same text.
    if (!writeShot(shot, failure)) messages_ << failure << "\n";
    return exitFailed;
}

bool Runner::writeShot(const std::string& name, std::string failure) {
    // The ticket is the index its failure text is about to get in shotFailures_. The text is added
    // only when the write was accepted, so a refused shot uses up no ticket and the two stay in
    // step.
    const int ticket = static_cast<int>(shotFailures_.size());
    if (!shotWriter_.write((fs::path(options_.shots) / (name + ".png")).string(), ticket)) return false;
    shotFailures_.push_back(std::move(failure));
    ++shots_;
    return true;
}

bool Runner::waitForShots() {
    const std::vector<int> failed = shotWriter_.wait();
    for (int ticket : failed) messages_ << shotFailures_[static_cast<std::size_t>(ticket)] << "\n";
    // Shots are counted when they are asked for, so failed ones are taken off here: three asked
    // for and one failed leaves 2.
    shots_ -= static_cast<int>(failed.size());
    return failed.empty();
}

int Runner::play(const Command& c) {
    auto* director = Director::getInstance();
    switch (c.kind) {
        case CommandKind::Wait:
            // Ends early when stepFrame reports that the run has stopped.
            for (int i = 0; i < c.frames && stepFrame(); ++i) {
            }
            return exitPlayed;
        case CommandKind::Tap:
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
        case CommandKind::Cancel:
        case CommandKind::Drag:
        case CommandKind::Rub:
            queueTouches(touchPath(c));
            return exitPlayed;
        case CommandKind::TapNode:
        case CommandKind::DragNode:
        case CommandKind::DownNode: {
            // The node is looked up once, in the scene as it stands now. The gesture is made from
            // that point and does not follow a node that moves meanwhile.
            const auto target = findTouchTarget(director->getRunningScene(), c.name, c.offset);
            if (!target)
                return fail(c, "no visible node shows " + quoted(c.name) + " with its centre inside the window");
            if (c.kind == CommandKind::TapNode) queueTouches(tapPath(target->point));
            else if (c.kind == CommandKind::DragNode) queueTouches(dragPath(target->point, c.to, c.count, c.spanFrames));
            else queueTouches(TouchPath::single(TouchPhase::Began, c.id, target->point));
            return exitPlayed;
        }
        case CommandKind::Random:
            engine::Random::script(c.lo, c.hi, c.values);
            return exitPlayed;
        case CommandKind::Shot: {
            // The text is made now and kept with the ticket, because the failure may come to light
            // only at the end of the run, away from this command.
            std::ostringstream failure;
            aboutLine(failure, c) << "cannot write " << c.name << ".png in " << options_.shots;
            if (writeShot(c.name, failure.str())) return exitPlayed;
            messages_ << failure.str() << "\n";
            return exitFailed;
        }
        case CommandKind::Dump: {
            const fs::path path = fs::path(options_.shots) / (c.name + ".txt");
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << dumpTree(director->getRunningScene());
            // Closing flushes the buffered text, so a write that fails only then still shows in
            // the test below.
            out.close();
            if (out) return exitPlayed;
            aboutLine(c) << "cannot write " << path.string() << "\n";
            return exitFailed;
        }
        case CommandKind::ExpectScreen: {
            const std::string actual = screenClass();
            if (actual == c.name) return exitPlayed;
            return fail(c, actual.empty() ? "no screen is running" : "the running screen is " + actual);
        }
        case CommandKind::ExpectSetting: {
            auto* settings = engine::UserDefault::getInstance();
            // The expected value chooses the getter, and a bool is turned into 1 or 0 so that both
            // kinds compare as a SettingValue.
            const SettingValue actual = c.expected.isBool ? SettingValue{true, settings->getBoolForKey(c.name) ? 1 : 0}
                                                          : SettingValue{false, settings->getIntegerForKey(c.name)};
            if (actual == c.expected) return exitPlayed;
            return fail(c, "the setting " + quoted(c.name) + " reads " + describe(actual));
        }
        case CommandKind::Reward:
            // A reward that cannot be reported is a warning and does not fail the line. The
            // missing Java half is mentioned once a run, however many reward lines follow.
            if (!java_) {
                if (!warnedNoRewards_)
                    messages_ << "puppy: warning: " << c.place()
                              << ": without the Java half no rewarded video is reported\n";
                warnedNoRewards_ = true;
            } else if (const std::string why = JavaStandIns::fireReward(c.reward); !why.empty()) {
                messages_ << "puppy: warning: " << c.place() << ": the reward was not reported: " << why << "\n";
            }
            return exitPlayed;
        case CommandKind::Background:
            // The game is told only of a change, so a second background line in a row does
            // nothing; foreground works the same way.
            if (!background_) {
                application_->applicationDidEnterBackground();
                background_ = true;
            }
            return exitPlayed;
        case CommandKind::Foreground:
            if (background_) {
                background_ = false;
                application_->applicationWillEnterForeground();
            }
            return exitPlayed;
    }
    return exitPlayed;
}

// NEXT is the first command not begun, so the one before it was being played when the game ended.
// A NEXT of 0 means that the game ended in boot.
void Runner::reportUnplayed(std::size_t next) const {
    messages_ << "puppy: the game ended its run at " << formatGameTime(frame()) << " s";
    if (next > 0 && next <= script_.commands.size()) messages_ << ", during " << script_.commands[next - 1].place();
    if (next >= script_.commands.size()) {
        messages_ << "\n";
        return;
    }
    messages_ << "; lines not played:\n";
    for (std::size_t i = next; i < script_.commands.size(); ++i)
        messages_ << "  " << script_.commands[i].place() << ": " << script_.commands[i].source << "\n";
}

int Runner::run() {
    if (!prepare()) return exitBadInput;
    boot();
    int code = exitPlayed;
    std::size_t next = 0;
    // next moves on before the line is played: if the game ends during commands[2], next is 3, and
    // reportUnplayed names index 2 and lists from 3.
    while (next < script_.commands.size() && code == exitPlayed && stop_ == StopReason::None)
        code = play(script_.commands[next++]);
    if (stop_ == StopReason::GameEnded) reportUnplayed(next);
    return finish(code);
}

int Runner::finish(int code) {
    auto* director = Director::getInstance();
    if (code == exitPlayed && stop_ == StopReason::None) {
        // With a limit the game plays on after the script until the limit is reached. The
        // background_ test is needed because stepFrame answers true there without moving the
        // count, and the loop would never end.
        if (frameLimit_) {
            // A game that stopped its own frame loop would never reach the limit.
            while (director->isAnimating() && !background_ && stepFrame()) {
            }
        } else if (director->getOpenGLView()->queuedTouchCount() > 0) {
            // The last line's last touch is delivered by the next frame, as it would be mid-script.
            stepFrame();
        }
    }
    // Settings changed outside any frame (the background handler's) are kept too; a write that
    // still fails loses them, and a run that lost settings did not play as asked.
    auto* settings = engine::UserDefault::getInstance();
    // This check and the two after it run even when the run has already failed, so each loss gets
    // its message. They change the code only from exitPlayed to exitFailed.
    if (!settings->writeIfChanged()) {
        std::string keys;
        for (const auto& key : settings->unsavedKeys()) keys += (keys.empty() ? "" : ", ") + key;
        messages_ << "puppy: --data: the stored settings could not be written (" << settings->lastWriteFailure()
                  << "); not saved: " << keys << "\n";
        if (code == exitPlayed) code = exitFailed;
    }
    // A picture that could not be written fails the run as surely as a failed line, only later.
    if (!waitForShots() && code == exitPlayed) code = exitFailed;
    if (!recorder_->flush()) {
        messages_ << "puppy: --trace: cannot write " << options_.trace << "\n";
        if (code == exitPlayed) code = exitFailed;
    }
    // Comes after waitForShots, which corrects the number of shots written.
    summary_ << summaryLine() << "\n";
    return code;
}

std::string Runner::summaryLine() const {
    // Without a recorder, as before boot, the list is empty and the line reads 0 screens seen.
    const auto& screens = recorder_ ? recorder_->screensSeen() : std::vector<std::string>{};
    std::string names;
    for (const auto& s : screens) names += (names.empty() ? "" : ", ") + s;
    return "puppy: " + std::to_string(frame()) + " frames, " + formatGameTime(frame()) + " s of game time, " +
           std::to_string(screens.size()) + (screens.size() == 1 ? " screen seen" : " screens seen") +
           (names.empty() ? "" : " (" + names + ")") + ", " + std::to_string(shots_) +
           (shots_ == 1 ? " shot written" : " shots written");
}

}  // namespace runner
