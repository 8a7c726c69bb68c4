# The reference for reading an export: R's data.table reads it on all cores and averages
# each hole's strokes over the cards, as holecraft-rate's analysis does. The separator and
# the decimal mark are found by fread. NR, a hole picked up, counts as par + 2, as
# holecraft-rate counts a pick-up without the card in use; the exports measured give no
# empty hole, so every missing stroke is one.
# Usage: Rscript fread_means.R EXPORT
library(data.table)
cards <- fread(commandArgs(TRUE)[1], encoding = "UTF-8", na.strings = c("", "NR"))
holes <- paste("Hole", 1:18)
pars <- as.numeric(unlist(cards[Player == "Par", holes, with = FALSE]))
cards <- cards[Player != "Par", holes, with = FALSE]
means <- mapply(function(hole, par) mean(fifelse(is.na(hole), par + 2, hole)), cards, pars)
cat(means, "\n")
