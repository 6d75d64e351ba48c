# A soak's figures over time (scripts/soak.sh): gnuplot -e "csv='<file>'; png='<file>'; title='<text>'" plot.gp
# Three panels against minutes: private bytes; handles, GDI and USER objects, windows; the
# log's length with the swipes so far.
set terminal pngcairo noenhanced size 1000,1100 font "sans,10"
set output png
set datafile separator ","
set key outside right top autotitle columnhead
set grid
set multiplot layout 3,1 title title
set xlabel "minutes"
minutes(c) = column(c) / 60.0

set ylabel "private MB"
plot csv using (minutes(1)):($5 / 1024.0) with linespoints pt 7 ps 0.4 title "private bytes"

set ylabel "count"
plot csv using (minutes(1)):6 with linespoints pt 7 ps 0.4 title "handles", \
     ''  using (minutes(1)):7 with linespoints pt 7 ps 0.4 title "GDI objects", \
     ''  using (minutes(1)):8 with linespoints pt 7 ps 0.4 title "USER objects", \
     ''  using (minutes(1)):9 with linespoints pt 7 ps 0.4 title "windows"

set ylabel "thousand characters"
set y2label "swipes"
set y2tics
set ytics nomirror
plot csv using (minutes(1)):($10 / 1000.0) with linespoints pt 7 ps 0.4 title "log length", \
     ''  using (minutes(1)):2 axes x1y2 with lines dt 2 title "swipes (right axis)"
unset multiplot
