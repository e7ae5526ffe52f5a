// The graph window of the fitted models: each picture with its caption and read-out, the picture
// redrawn at a new size, copying and saving.
#include "widgets/modelgraphwindow.h"

#include "widgets/graphimage.h"

#include "support/graphfixture.h"
#include "support/recordingplatform.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace statrix {
namespace {

struct Window {
    graphs::testing::GraphWorkspace data;
    testing::RecordingPlatform fakes;
    ModelGraphWindow window{data.ws, fakes.platform};
};

SurfaceModel Quadratic() {
    SurfaceModel m;
    m.coefficients = {10, 1, -2, 0.5, -1};
    m.factor1 = {0, 1, 2, 1, 3};
    m.factor2 = {0, 0, 0, 2, 3};
    return m;
}

TEST(ModelGraphWindow, EachPictureWithItsCaptionAndReadOut) {
    Window w;
    w.window.resize(640, 612);
    w.window.ShowRegression({1, 2, 3, 4}, {1.2, 1.9, 3.1, 3.8}, 1, 4);
    EXPECT_EQ(w.window.windowTitle(), "Regression Graph");
    EXPECT_EQ(w.window.Image().size(), QSize(600, 600)); // min(640 - 40, 612 - 12)
    // The plot's lower left corner (left 64, bottom 30 + 600 - 64 - 28) reads the axis's low
    // end, 1.
    w.window.ReadOut(64, 538);
    EXPECT_EQ(w.window.CurrentValue(), "1.00, 1.00");

    w.data.SetColumn(1, std::vector<double>{1, 2, 3, 4});
    w.data.SetColumn(2, std::vector<double>{2, 1, 4, 3});
    w.data.Recalc();
    w.window.ShowCorrelation({1, 2}, {"x", "y"});
    EXPECT_EQ(w.window.windowTitle(), "Correlation Graphs");

    w.window.ShowSurface(Quadratic(), {"A", "B", "C"});
    EXPECT_EQ(w.window.windowTitle(), "Response surface Graphs");
    EXPECT_EQ(w.window.Shown(), ModelGraphWindow::Picture::Surface);
    // Over the first cell the cell's numbers and the read-out show over the picture, under the
    // first cell's axis where the maps leave room, never in the picture itself.
    const QImage before = w.window.Image();
    w.window.ReadOut(40, 40);
    EXPECT_NE(w.window.CurrentValue().find(" X-axis "), std::string::npos);
    EXPECT_EQ(w.window.Image(), before);
    EXPECT_EQ(w.window.View().OverlayText().toStdString(),
              "1, 1\n" + w.window.CurrentValue().substr(
                             0, w.window.CurrentValue().find_last_not_of(' ') + 1));
    const QRect shown = w.window.View().OverlayRect();
    EXPECT_TRUE(QRect(0, 0, 600, 600).contains(shown));
    w.window.ReadOut(5, 5); // outside the maps: the last read-out stays
    EXPECT_NE(w.window.CurrentValue().find(" Y-axis "), std::string::npos);

    // A new size draws the maps again at it.
    w.window.resize(440, 412);
    EXPECT_EQ(w.window.Image().size(), QSize(400, 400));
    EXPECT_TRUE(w.window.View().OverlayText().isEmpty()); // it belonged to the old drawing
    // A new fit redraws an open window only.
    w.window.hide();
    w.window.SurfaceRefitted(SurfaceModel{}, {"A", "B", "C"});
    EXPECT_FALSE(w.window.isVisible());
}

TEST(ModelGraphWindow, CopyAndSave) {
    Window w;
    w.window.ShowSurface(Quadratic(), {"A", "B", "C"});
    w.window.CopyPicture();
    EXPECT_EQ(w.fakes.clipboard.image, w.window.Image());
    EXPECT_NE(w.fakes.clipboard.svg.find("<svg"), std::string::npos);
    const QImage clean = w.window.Image();
    w.window.ReadOut(40, 40);
    w.window.CopyCurrentValue();
    EXPECT_EQ(w.fakes.clipboard.text, w.window.CurrentValue());
    // The read-out is shown over the picture, not in it nor in the copy.
    ASSERT_FALSE(w.window.View().OverlayText().isEmpty());
    EXPECT_EQ(w.window.Image(), clean);
    w.window.CopyPicture();
    EXPECT_EQ(w.fakes.clipboard.image, clean);
    EXPECT_EQ(w.fakes.clipboard.svg.find(w.window.CurrentValue()), std::string::npos);

    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("maps.png").toStdString();
    w.fakes.files.paths = {path};
    w.window.SavePictureAs();
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), w.window.Image().size());
    ASSERT_EQ(w.fakes.files.requests.size(), 1u);
    EXPECT_EQ(w.fakes.files.requests[0].options.defaultExtension, "png");
    w.window.hide();
}

} // namespace
} // namespace statrix
