#pragma once
// The style sheet of the HTML report, inlined into its page so that the page stands alone.
// Each verdict's class sets --c, its colour, which badges, sections and the overall
// verdict take.
#include <string_view>

namespace quorlcheck
{

// The raw string ends at the first )css", so quotes and parentheses in the rules need no escaping.
// var(--c) has no fallback: without a verdict class on the element or an ancestor, .overall would
// lose its background and leave white text on the pale header. The nth-child(4) rule mutes the
// summary table's message by position, so it must follow a change in column order. overflow-wrap:
// anywhere lets long unbroken texts such as paths wrap instead of widening the page, and pre-wrap
// does so while keeping the line breaks of the evidence.
inline constexpr std::string_view kHtmlStyle = R"css(
:root { --pass: #1a7f37; --deviation: #9a6700; --fail: #cf222e; --skipped: #6e7781;
        --ink: #1f2328; --muted: #59636e; --line: #d1d9e0; --soft: #f6f8fa; }
.pass { --c: var(--pass); } .deviation { --c: var(--deviation); }
.fail { --c: var(--fail); } .skipped { --c: var(--skipped); }
* { box-sizing: border-box; }
body { margin: 0; color: var(--ink); background: #fff;
       font: 15px/1.45 system-ui, "Segoe UI", "Noto Sans", "DejaVu Sans", "WenQuanYi Micro Hei",
             "Microsoft YaHei", sans-serif; }
code, pre { font-family: ui-monospace, "DejaVu Sans Mono", Consolas, "WenQuanYi Micro Hei Mono",
                         monospace; font-size: 13px; }
header { display: flex; gap: 28px; align-items: center; padding: 22px 32px;
         background: var(--soft); border-bottom: 5px solid var(--c); }
header h1 { margin: 0 0 6px; font-size: 22px; }
.overall { flex: none; min-width: 200px; padding: 16px 24px; border-radius: 12px; text-align: center;
           background: var(--c); color: #fff; font-size: 28px; font-weight: 800; line-height: 1.15; }
dl.facts { display: grid; grid-template-columns: max-content auto; gap: 1px 16px; margin: 0; }
dl.facts dt { color: var(--muted); }
dl.facts dd { margin: 0; overflow-wrap: anywhere; }
.totals { margin: 8px 0 0; font-weight: 600; }
main { padding: 6px 32px 40px; }
h2 { margin: 26px 0 10px; font-size: 19px; }
table { border-collapse: collapse; }
th, td { text-align: left; vertical-align: top; padding: 5px 10px; border-bottom: 1px solid var(--line); }
thead th { background: var(--soft); font-weight: 600; white-space: nowrap; }
table.summary { width: 100%; }
table.summary td:nth-child(4) { color: var(--muted); }
td.number { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
a { color: inherit; text-decoration-color: var(--line); }
.badge { display: inline-block; min-width: 92px; padding: 1px 8px; border-radius: 999px; text-align: center;
         background: var(--c); color: #fff; font-size: 12px; font-weight: 700; letter-spacing: .04em; }
section.step { margin: 12px 0; padding: 10px 16px 12px; border: 1px solid var(--line);
               border-left: 6px solid var(--c); border-radius: 8px; }
section.step h3 { display: flex; align-items: baseline; gap: 10px; margin: 0; font-size: 16px; font-weight: 600; }
section.step h3 code { font-size: 14px; }
.about { margin-left: auto; white-space: nowrap; color: var(--muted); font-size: 13px; font-weight: 400; }
.message { margin: 8px 0 0; color: var(--c); font-weight: 500; }
section.pass .message { color: var(--ink); }
.none { margin: 8px 0 0; color: var(--muted); font-style: italic; }
details { margin: 10px 0 0; }
summary { cursor: pointer; color: var(--muted); font-weight: 600; }
pre { margin: 6px 0 0; padding: 10px 12px; border-radius: 6px; background: var(--soft);
      white-space: pre-wrap; overflow-wrap: anywhere; }
table.measures { margin: 10px 0 0; font-size: 14px; }
.thumbs { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 16px; margin: 12px 0 0; }
figure { margin: 0; max-width: 180px; font-size: 12px; color: var(--muted); text-align: center; }
figure img { display: block; margin: 0 auto 4px; border: 1px solid var(--line); }
figure img.enlarged { image-rendering: pixelated; }
figure .empty { display: grid; place-items: center; width: 128px; height: 64px; margin: 0 auto 4px;
                border: 1px dashed var(--line); }
figcaption { overflow-wrap: anywhere; }
figcaption b { display: block; color: var(--ink); font-weight: 600; overflow-wrap: anywhere; }
)css";

} // namespace quorlcheck
