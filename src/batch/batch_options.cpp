/*
 * Reads the command line in one pass into a BatchOptions, and builds the help text from a fixed
 * part and the effect catalogue. Options may stand before, between or after the file names, which
 * are gathered apart and judged only once all arguments are read, because how many are needed
 * depends on the folder options. Values are checked as they are met, so the first bad one ends the
 * parsing with an exception.
 */
#include "batch/batch_options.h"

#include "base/text.h"
#include "batch/usage_error.h"

namespace pix::batch {

namespace {

// A percent the scale boxes accept: a whole number from 1.
std::string checkedPercent(std::string_view text) {
    // There is no upper limit but that of a 32-bit integer: "0", "-5" and "12.5" are refused,
    // "400" passes.
    const std::optional<int> percent = parseStrictInt(text);
    if (!percent || *percent < 1)
        throw UsageError("--percent の '" + std::string(text) + "' は 1 以上の整数ではありません");
    // The text itself goes on, not the number, because the scaling takes its percent as text.
    return std::string(text);
}

MetadataKept checkedMetadata(std::string_view text) {
    if (text == "all")
        return MetadataKept::All;
    if (text == "no-location")
        return MetadataKept::NoLocation;
    if (text == "none")
        return MetadataKept::None;
    throw Error("--metadata は all、no-location、none のどれかで指定してください ('" +
                std::string(text) + "')");
}

} // namespace

BatchOptions parseBatchArguments(std::span<const std::string_view> arguments) {
    BatchOptions options;
    std::vector<std::string_view> files;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Takes the argument after the option and moves i onto it, so the loop does not see it
        // again. It may be called once per option at most. Whatever follows is taken, even another
        // option: "--quality --strict" fails because "--strict" is no integer.
        const auto value = [&]() {
            if (i + 1 == arguments.size())
                throw UsageError(std::string(argument) + " に値がありません");
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a bad option later in the line still throws.
            options.help = true;
        } else if (argument == "--effect") {
            options.effects.push_back(parseEffectStep(value()));
        } else if (argument == "--percent") {
            const std::string_view pair = value();
            // Only the first comma divides the pair: "50,50,50" gives "50" and "50,50", and the
            // second is refused as a non-integer.
            const std::size_t comma = pair.find(',');
            if (comma == std::string_view::npos)
                throw UsageError("--percent は 幅,高さ の形で指定してください (例: 50,50)");
            // Both percents are set together, which lets later code test the width alone to learn
            // whether to scale.
            options.widthPercent = checkedPercent(pair.substr(0, comma));
            options.heightPercent = checkedPercent(pair.substr(comma + 1));
        } else if (argument == "--quality") {
            const std::string_view text = value();
            const std::optional<int> quality = parseStrictInt(text);
            if (!quality || *quality < 1 || *quality > 100)
                throw Error("--quality は 1～100 の整数で指定してください ('" + std::string(text) +
                            "')");
            options.quality = *quality;
        } else if (argument == "--metadata") {
            options.metadata = checkedMetadata(value());
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (takeFolderOption(argument, value, options.folder)) {
        } else if (argument.size() > 1 && argument.front() == '-') {
            // Reached only after the folder options have had their turn, as takeFolderOption both
            // recognises and stores its own.
            throw UsageError("不明なオプション '" + std::string(argument) + "' です");
        } else {
            // A lone "-" comes here too and counts as a file name.
            files.push_back(argument);
        }
    }
    // Leaves before the file names are checked, so help can be asked for without any.
    if (options.help)
        return options;
    checkFolderOptions(options.folder, files);
    // These forms leave input and output empty. Past this point the indexing relies on
    // checkFolderOptions having refused a list that does not hold both names.
    if (options.folder.manyInputs() || options.folder.report())
        return options;
    options.input = files[0];
    options.output = files[1];
    return options;
}

std::string batchHelp() {
    std::string text =
        "使い方: pixmoira-batch [--effect 効果[:値]]... [--percent 幅,高さ] [--quality Q] 入力 "
        "出力\n"
        "        pixmoira-batch [オプション]... --out-dir フォルダ 入力...\n"
        "        pixmoira-batch --report フォルダ [入力]...\n"
        "\n"
        "入力 (JPEG か BMP) を読み、効果を指定の順に掛け、出力に保存します。\n"
        "出力の形式は拡張子で決まります: .jpg/.jpeg は JPEG、それ以外は BMP。\n"
        "--out-dir では各入力の結果を、そのフォルダの下に入力と同じ相対名で保存します\n"
        "(先頭の / と .. は除きます)。処理の記録はそのフォルダの .pixmoira-batch に残ります。\n"
        "\n"
        "  --effect 効果[:値]    効果を掛ける (何度でも指定可)\n"
        "  --percent 幅,高さ     最後に幅と高さをそれぞれの % に拡大縮小する (1 以上の整数)\n"
        "  --quality Q           JPEG の品質 1～100 (既定 90)\n"
        "  --metadata all|no-location|none\n"
        "                        JPEG から JPEG へ残す情報 (既定 all): all はすべて、\n"
        "                        no-location は撮影場所 (GPS、地名) を除く、none は ICC\n"
        "                        プロファイルだけ。元の画像の縮小版はどれでも残さない\n"
        "  --strict              壊れた JPEG を読めた部分だけで変換せず、失敗にする\n"
        "  --out-dir フォルダ    結果を書くフォルダ (入力はファイルかフォルダ、いくつでも)\n"
        "  --recursive           フォルダの中の .jpg/.jpeg/.bmp をサブフォルダまで読む\n"
        "  --kind jpeg|bmp       出力の形式 (既定は入力の拡張子のまま)\n"
        "  --jobs N              同時に処理するファイルの数 (既定は使えるコアの数)\n"
        "  --skip-existing       同じ入力から同じレシピで作った出力があるファイルは処理しない\n"
        "                        (処理の記録がないフォルダでは、出力が入力より新しいもの)\n"
        "  --hash                入力の内容のハッシュを記録し、--skip-existing で比べる\n"
        "  --report フォルダ     そのフォルダの処理の記録から、入力ごとの結果と合計を表示する\n"
        "  --help                この説明を表示する\n"
        "\n"
        "効果:\n";
    for (const Effect& effect : effectCatalogue()) {
        // An effect with arguments A and B is listed as NAME:A,B, the same shape parseEffectStep
        // reads.
        std::string usage = "  " + std::string(effect.name);
        for (std::size_t i = 0; i < effect.arguments.size(); ++i)
            usage += (i == 0 ? ":" : ",") + std::string(effect.arguments[i].name);
        std::string ranges;
        for (const EffectArgument& range : effect.arguments)
            ranges += " " + std::string(range.name) + "=" + intToStr(range.lowest) + "～" +
                      intToStr(range.highest);
        // Short entries are padded to 22 bytes so that the descriptions line up. A longer one is
        // kept whole and just pushes its description to the right.
        if (usage.size() < 22)
            usage.resize(22, ' ');
        text += usage + " " + std::string(effect.helpText()) + ranges + "\n";
    }
    text += "\n終了コード: 0 成功、1 効果名・値の誤りや読み込み・効果・保存の失敗 (--out-dir では\n"
            "失敗したファイルが1つでもあるとき)、2 オプションや引数の数の誤り、\n"
            "130 Ctrl+C などによる中断 (処理中のファイルは書かれません)。\n"
            "--report では 0 はすべて完了、1 は失敗・中断・未処理があるとき\n";
    return text;
}

} // namespace pix::batch
