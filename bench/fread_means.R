# The reference for reading an export: R's data.table reads it on all cores and averages
# each hole's strokes over the cards, as holecraft-rate's analysis does. The separator and
# the decimal mark are found by fread; NR, a hole given up, is no stroke.
# Usage: Rscript fread_means.R EXPORT
library(data.table)
cards <- fread(commandArgs(TRUE)[1], encoding = "UTF-8", na.strings = c("", "NR"))
cards <- cards[Player != "Par"]
means <- colMeans(cards[, paste("Hole", 1:18), with = FALSE], na.rm = TRUE)
cat(means, "\n")
