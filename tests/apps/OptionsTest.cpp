#include <gtest/gtest.h>

#include "host/Errors.h"
#include "plotkit/Options.h"

namespace plotkit {
namespace {

TOptions Parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "plotkit");
    return ParseOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(Options, AllOfThem)
{
    const TOptions options =
        Parse({"render",      "--x",     "t",         "--y",     "a,b",       "in.csv", "--y",         "c",
               "-o",          "out.PNG", "--x-scale", "time",    "--y-scale", "LogEE",  "--title",     "",
               "--x-caption", "\\bt",    "--size",    "640x480", "--dpi",     "300",    "--antialias", "--points",
               "--no-line",   "--grid",  "--legend",  "Free"});
    EXPECT_EQ(options.Command, pcRender);
    EXPECT_EQ(options.File, "in.csv");
    EXPECT_EQ(options.Output, "out.PNG");
    EXPECT_EQ(options.X, "t");
    EXPECT_EQ(options.Ys, (std::vector<std::string>{"a,b", "c"}));
    EXPECT_EQ(options.XScale, scTime);
    EXPECT_EQ(options.YScale, scLogEE);
    EXPECT_EQ(options.Title, "");
    EXPECT_EQ(options.XCaption, "\\bt");
    EXPECT_EQ(options.YCaption, std::nullopt);
    EXPECT_EQ(options.Width, 640);
    EXPECT_EQ(options.Height, 480);
    EXPECT_EQ(options.Dpi, 300);
    EXPECT_TRUE(options.Antialias && options.Grid && options.MinorGrid && !options.Line);
    EXPECT_EQ(options.Points, ooOn);
    EXPECT_EQ(options.Legend, lcFree);
    const TOptions reading = Parse({"show", "--follow", "in.csv", "--separator", "\\t", "--decimal", "COMMA",
                                    "--header", "no", "--comment", "", "--skip", "3", "--dates", "mdy"});
    EXPECT_EQ(reading.File, "in.csv");
    EXPECT_EQ(reading.Follow, 1);
    EXPECT_EQ(reading.Reading.Separator, '\t');
    EXPECT_EQ(reading.Reading.Decimal, ',');
    EXPECT_EQ(reading.Reading.Header, false);
    EXPECT_EQ(reading.Reading.Comments, "");
    EXPECT_EQ(reading.Reading.Skip, 3U);
    EXPECT_EQ(reading.Reading.DayFirst, false);
    EXPECT_EQ(Parse({"show", "in.csv", "--follow", "0.5", "--header", "auto"}).Follow, 0.5);
    EXPECT_EQ(Parse({"render", "-", "-o", "a.png"}).File, "-");
    const TOptions vector = Parse({"render", "in.csv", "-o", "a.Svg", "--light"});
    EXPECT_TRUE(vector.Format == pfSvg && vector.Light && options.Format == pfPng && !options.Light);
    EXPECT_NE(Parse({"render", "--help"}).Answer.find("--antialias"), std::string::npos);
    EXPECT_NE(Parse({"--version"}).Answer.find("0."), std::string::npos);
}

TEST(Options, Databases)
{
    const TOptions file = Parse({"show", "--db", "sqlite:a b.db", "--query", "SELECT 1", "--follow", "2"});
    EXPECT_EQ(file.File, "sqlite:a b.db");
    EXPECT_EQ(file.Database->Name, "a b.db");
    EXPECT_TRUE(file.Follow == 2.0 && !file.Database->IsServer && DataNameOf(file) == "a b");
    const char* const quoted = "SELECT 'a;''b', \"c;\", $x$;$$;$x$ /* ; */ -- ;\n; ";
    EXPECT_EQ(Parse({"show", "--db", "sqlite:a", "--query", quoted}).Database->Query, quoted);
    const TOptions told = Parse({"show", "--db", "postgresql://a%40b@[::1]:5433/my%20db?sslmode=require", "--listen",
                                 "Changes", "--table", "t"});
    const TDatabaseWish& wish = *told.Database;
    EXPECT_EQ(wish.User + '|' + wish.Host + '|' + wish.Name + '|' + wish.SslMode, "a@b|::1|my db|require");
    EXPECT_TRUE(wish.Port == 5433 && wish.IsOnlyTold && told.Follow && DataNameOf(told) == "t");
    EXPECT_EQ(told.File.find("a@b"), std::string::npos);
    EXPECT_EQ(Parse({"show", "--db", "postgres:///d?host=/run/pg"}).Database->Host, "/run/pg");
}

TEST(Options, KindsOfSeries)
{
    const auto columns = [](std::vector<const char*> more) {
        more.insert(more.begin(), {"render", "in.csv", "-o", "a.png"});
        std::string text;
        for (const TExtraName& extra : Parse(more).Kind.Columns)
            text += std::to_string(extra.Ordinate) + std::to_string(extra.Place) + extra.Name + " ";
        return text;
    };
    EXPECT_EQ(columns({"--errors", "u", "--errors", "a,,,b"}), "02u 03u 10a 13b ");
    EXPECT_EQ(columns({"--arrows", "du,dv"}), "00du 01dv ");
    const TSeriesKind bars = Parse({"render", "in.csv", "-o", "a.png", "--bars", "Stacked,3D,depth=80"}).Kind;
    EXPECT_TRUE(bars.HasBars && bars.Stacked && bars.Solid && !bars.Shifted && !bars.Horizontal);
    EXPECT_EQ(bars.Depth, 80);
    EXPECT_GT(bars.Gap, 0) << "blocks without a gap would hide each other";
    EXPECT_EQ(Parse({"render", "in.csv", "-o", "a.png", "--bars", "3d,gap=0"}).Kind.Gap, 0);
    EXPECT_TRUE(Parse({"render", "in.csv", "--bars", "-o", "a.png"}).Kind.HasBars) << "a kind is not needed";
}

struct TBadCase
{
    std::vector<const char*> Arguments;
    const char* Named;  ///< what the message has to name
};

TEST(Options, ErrorsNameTheOption)
{
    const TBadCase cases[] = {
        {{}, "render or show"},
        {{"draw", "in.csv"}, "draw"},
        {{"render", "-o", "a.png"}, "FILE"},
        {{"render", "in.csv"}, "--output: name the picture"},
        {{"render", "in.csv", "-o", "a.jpg"}, "--output: \"a.jpg\" does not end in .png, .svg or .pdf"},
        {{"render", "in.csv", "-o", "a.svg", "--dpi", "96"}, "--dpi: a picture in SVG or PDF has no pixels"},
        {{"render", "in.csv", "-o", "a.PDF", "--antialias"}, "--antialias: a picture in SVG or PDF has no pixels"},
        {{"render", "in.csv", "-o", "a.pdf", "--size", "19201x99"}, "--size: a page is at most 19200"},
        {{"render", "in.csv", "-o", "a.png", "--size", "0x100"}, "--size: \"0x100\" is no size"},
        {{"render", "in.csv", "-o", "a.png", "--size", "99999999999999999999x10"}, "--size"},
        {{"render", "in.csv", "-o", "a.png", "--dpi", "x"}, "--dpi: \"x\" is no resolution"},
        {{"render", "in.csv", "-o", "a.png", "--dpi", "4800"}, "--size and --dpi: a picture of 40000 x 30000"},
        {{"render", "in.csv", "-o", "a.png", "--y-scale", "cubic"}, "--y-scale: \"cubic\" is no scale"},
        {{"render", "in.csv", "-o", "a.png", "--errors", "a,b"}, "--errors: \"a,b\" names no errors"},
        {{"render", "in.csv", "-o", "a.png", "--errors", "a", "--no-points"}, "--errors: "},
        {{"render", "in.csv", "-o", "a.png", "--errors", "a", "--bars", "3d"}, "only one of them"},
        {{"render", "in.csv", "-o", "a.png", "--bars", "3d,gap=120"}, "--bars: \"gap=120\": gap"},
        {{"render", "in.csv", "-o", "a.png", "--bars", "stacked,shifted"}, "not both"},
        {{"render", "in.csv", "-o", "a.png", "--arrows", "a,"}, "--arrows: \"a,\" is no pair"},
        {{"show", "in.csv", "--follow", "2", "--bars", "plain"}, "--bars: goes not together"},
        {{"render", "in.csv", "-o", "a.png", "--no-points", "--no-line"}, "--no-line: with --no-points"},
        {{"render", "in.csv", "-o", "a.png", "--grid", "--no-grid"}, "--no-grid"},
        {{"show", "in.csv", "--legend", "inside"}, "--legend: \"inside\" is no place"},
        {{"show", "in.csv", "--separator", "x"}, "--separator: \"x\" is no separator"},
        {{"show", "in.csv", "--decimal", "dot"}, "--decimal: \"dot\" is neither point nor comma"},
        {{"show", "in.csv", "--skip", "-1"}, "--skip: \"-1\" is no number of lines"},
        {{"show", "in.csv", "--follow", "0"}, "--follow: \"0\" is no time"},
        {{"show", "-", "--follow"}, "--follow: standard input"},
        {{"render", "in.csv", "-o", "a.png", "--follow"}, "--follow"},
        {{"show", "in.csv", "--colour"}, "--colour"},
        {{"show", "in.csv", "--dpi", "96"}, "--dpi"},
        {{"show", "in.csv", "--table", "t"}, "--table: name the database with --db"},
        {{"show", "in.csv", "--db", "sqlite:a"}, "--db: goes not together with a file"},
        {{"show", "--db", "sqlite:a", "--table", "t", "--query", "q"}, "--query: goes not together with --table"},
        {{"show", "--db", "sqlite:a", "--listen", "c"}, "--listen: only PostgreSQL"},
        {{"show", "--db", "sqlite:a", "--query", "SELECT 1; DELETE FROM t"}, "--query: one statement"},
        {{"show", "--db", "sqlite:a", "--query", "SELECT E'\\'' AS v; COMMIT"}, "--query: one statement"},
        {{"show", "--db", "sqlite:a", "--query", "SELECT $a$ $a$/* /* */ */;COMMIT"}, "--query: one statement"},
        {{"show", "--db", "sqlite:a", "--query", "-- ;\nVacuum INTO 'b'"}, "--query: Vacuum"},
        {{"show", "--db", "mysql://u:s3cret@h/d"}, "--db: write the database as"},
        {{"show", "--db", "postgres://u:s3cret@h/d"}, "--db: a password on the command line"},
        {{"show", "--db", "postgresql://h/d?sslmode=require&password=s3cret"}, "--db: a password"},
        {{"show", "postgresql://u:s3cret@h/d"}, "FILE: a database is named with --db"},
        {{"show", "--", "in.csv", "postgresql://u:s3c@s3cret@h/d"}, "postgresql://h/d"},
        {{"show", "--db", "postgresql://h/d password=s3cret"}, "--db: a password"},
        {{"show", "--db", "postgresql:///d?host=u:s3cret@h"}, "--db: the name of a server"},
        {{"show", "--db", "sqlite://u:s3cret@h/d"}, "--db: behind sqlite:"},
        {{"show", "postgresql+x://u:s3cret@h/d"}, "FILE: a database is named with --db"},
        {{"show", "--db", "postgresql://h:0/d"}, "--db: the port"},
        {{"show", "--db", "postgresql://u%4@h/d"}, "--db: behind %"},
        {{"show", "--db", "postgresql://h"}, "--db: behind the server"},
    };
    for (const TBadCase& c : cases) {
        try {
            Parse(c.Arguments);
            ADD_FAILURE() << "no error where " << c.Named << " was expected";
        } catch (const EConvertError& error) {
            EXPECT_NE(error.Message().find(c.Named), std::string::npos) << error.Message();
            EXPECT_EQ(error.Message().find('\n'), std::string::npos) << error.Message();
            EXPECT_EQ(error.Message().find("s3c"), std::string::npos) << error.Message();
        }
    }
}

}  // namespace
}  // namespace plotkit
