// Qt's printing as the application uses it, below the backend: each kind of print against the
// queues of a print server of the test's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>

#include "platform/dialogs/dialogs.h"
#include "support/print_server.h"
#include "support/printers.h"

using namespace orv;
using namespace orv::test;

namespace {

// The three kinds of print a command makes: an image of a window, pages, a set-up document.
const struct Kind {
    const char* name;
    std::function<PrintFailure(PlatformBackend&, const PrintJob&)> print;
} kKinds[] = {
    {"image",
     [](PlatformBackend& b, const PrintJob& job) {
         QImage image(120, 40, QImage::Format_RGB32);
         image.fill(Qt::black);
         return b.printImage(job, image);
     }},
    {"pages",
     [](PlatformBackend& b, const PrintJob& job) {
         return b.printPages(job, 2, [](QPainter& p, int, const QRectF&) {
             p.drawText(10, 10, QStringLiteral("Route 9"));
         });
     }},
    {"document",
     [](PlatformBackend& b, const PrintJob& job) {
         return b.printDocument(job, {QPageSize::Letter, QPageLayout::Portrait, {}}, 1,
                                [](QPainter& p, int, const QRectF&) {
                                    p.drawText(10, 10, QStringLiteral("Route 9"));
                                });
     }},
};

QStringList Described(const std::vector<PrintServer::Job>& jobs) {
    QStringList out;
    for (const auto& j : jobs) {
        out << QStringLiteral("%1: %2 (%3)").arg(j.queue, j.title, QString::number(j.state));
    }
    return out;
}

class PrintingTest : public ::testing::Test {
  protected:
    // Office is the server's default.
    void SetUp() override {
        server_ = std::make_unique<PrintServer>(std::vector<PrintServer::Queue>{
            {"Office", true}, {"Plotter", true}, {"Closed", false}});
        ASSERT_EQ(server_->failure(), "");
        qt_ = MakeQtBackend();
    }
    void TearDown() override { server_.reset(); }
    PrintServer& server() { return *server_; }
    PlatformBackend& qt() { return *qt_; }

  private:
    std::unique_ptr<PrintServer> server_;
    std::unique_ptr<PlatformBackend> qt_;
};

// Each print goes to the queue its job names, under the job's name; a job that names no
// printer goes to the default one.
TEST_F(PrintingTest, AJobLandsOnTheQueueItNamesUnderItsName) {
    EXPECT_EQ(qt().installedPrinters(), QStringList({"Closed", "Office", "Plotter"}));
    EXPECT_EQ(qt().defaultPrinter(), "Office");
    QStringList expected;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const QString name = QStringLiteral("Orvalen - Route 9 - ") + k.name;
        EXPECT_EQ(k.print(qt(), {"Plotter", name}), std::nullopt);
        expected << QStringLiteral("Plotter: %1 (%2)").arg(name).arg(IPP_JSTATE_COMPLETED);
    }
    EXPECT_EQ(kKinds[0].print(qt(), {QString(), "Orvalen"}), std::nullopt);
    expected << QStringLiteral("Office: Orvalen (%1)").arg(IPP_JSTATE_COMPLETED);
    EXPECT_EQ(Described(server().finishedJobs()), expected) << server().log().toStdString();
}

// The user's own printer options (lpoptions) for the test's lifetime.
class UserPrinterOptions {
  public:
    explicit UserPrinterOptions(const QByteArray& text) {
        QDir().mkpath(QFileInfo(file()).path());
        QFile f(file());
        if (f.open(QIODevice::WriteOnly)) f.write(text);
    }
    ~UserPrinterOptions() { QFile::remove(file()); }
    UserPrinterOptions(const UserPrinterOptions&) = delete;
    UserPrinterOptions& operator=(const UserPrinterOptions&) = delete;

  private:
    static QString file() { return QDir::homePath() + QStringLiteral("/.cups/lpoptions"); }
};

// A job for a printer the print system does not know, or one that takes no jobs, fails and
// says why, in the queue's own words where it has some; a printer instance is asked for as
// itself. Nothing reaches any queue, the default one included.
TEST_F(PrintingTest, AJobNoQueueTakesFailsAndPrintsNowhere) {
    ASSERT_TRUE(server().reject("Plotter", "Out Of Paper"));
    // An instance that takes no jobs of a queue that does.
    const UserPrinterOptions options("Dest Office/held printer-is-accepting-jobs=false\n");
    const struct {
        const char* printer;
        const char* cause;
    } cases[] = {
        {"No Such Printer", "The Printer Is Not Installed"},
        {"Closed", "The Print System Refused The Job (Not Accepting Jobs)"},
        {"Plotter", "The Print System Refused The Job (Out Of Paper)"},
        {"Office/held", "The Print System Refused The Job (Not Accepting Jobs)"},
    };
    for (const auto& c : cases) {
        for (const Kind& k : kKinds) {
            SCOPED_TRACE(std::string(c.printer) + ", " + k.name);
            EXPECT_EQ(k.print(qt(), {c.printer, "Orvalen - Route 9"}), PrintFailure(c.cause));
        }
    }
    EXPECT_EQ(Described(server().finishedJobs()), QStringList());
}

// A print system that goes away while the job is painted: the job Qt then sends fails, and
// the print says why.
TEST_F(PrintingTest, AJobThePrintSystemCannotTakeSaysWhy) {
    const PrintFailure failure =
        qt().printPages({"Office", "Orvalen - Route 9"}, 1, [&](QPainter& p, int, const QRectF&) {
            p.drawText(10, 10, QStringLiteral("Route 9"));
            server().stop();
        });
    ASSERT_NE(failure, std::nullopt);
    EXPECT_TRUE(failure->startsWith("The Print System Refused The Job ("))
        << failure->toStdString();
}

// A print engine that paints nothing, ending as `endsWell` says and in the state `endState`.
class EndingEngine : public QPaintEngine, public QPrintEngine {
  public:
    bool endsWell = true;
    QPrinter::PrinterState endState = QPrinter::Idle;

    bool begin(QPaintDevice*) override {
        state_ = QPrinter::Active;
        return true;
    }
    bool end() override {
        state_ = endState;
        return endsWell;
    }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
    void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
    QVariant property(PrintEnginePropertyKey) const override { return {}; }
    bool newPage() override { return true; }
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric m) const override {
        switch (m) {
            case QPaintDevice::PdmDevicePixelRatio:
                return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            case QPaintDevice::PdmDpiX:
            case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX:
            case QPaintDevice::PdmPhysicalDpiY:
                return 96;
            default:
                return 800;
        }
    }
    QPrinter::PrinterState printerState() const override { return state_; }

  private:
    QPrinter::PrinterState state_ = QPrinter::Idle;
};

class EnginePrinter : public QPrinter {
  public:
    explicit EnginePrinter(EndingEngine& engine) { setEngines(&engine, &engine); }
};

// A print whose painter cannot end, or whose printer is left in its error state, is refused.
TEST(PaintOnPrinterTest, APrintThatDoesNotEndWellIsRefused) {
    const struct {
        bool endsWell;
        QPrinter::PrinterState endState;
        PrintFailure failure;
    } cases[] = {
        {true, QPrinter::Idle, std::nullopt},
        {false, QPrinter::Idle, "The Print System Refused The Job"},
        {true, QPrinter::Error, "The Print System Refused The Job"},
    };
    for (const auto& c : cases) {
        EndingEngine engine;
        engine.endsWell = c.endsWell;
        engine.endState = c.endState;
        EnginePrinter printer(engine);
        EXPECT_EQ(
            PaintOnPrinter(printer, 2, [](QPainter& p, int) { p.drawText(10, 10, "Route 9"); }),
            c.failure)
            << c.endsWell << " " << c.endState;
    }
}

}  // namespace
