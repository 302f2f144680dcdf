#pragma once
// What a text is for on a screen; each role has one look (LabelStyle::For).

namespace Brindle::Tools {

enum class LabelRole {
    Title,          // the big line at the top of a card or popup
    Heading,        // a short white line on a coloured chip (the level name)
    Body,           // running text on a white card
    Message,        // a short white message on a dark veil (the toast)
    Caption,        // a white line on the background, over its shadow
    Fineprint,      // small faint white print (the version line)
    Button,         // the label of a big coloured button
    Counter,        // a white number beside an icon (gems)
    Score,          // a number on a white badge
    ItemCount,      // the number on an item button
    LevelNumber,    // the number on a level mark
    TimerNumber,    // the countdown's seconds
    QuestionIndex,  // "question n of m"
    Question,       // the question's text
    Verdict,        // the big word over the question card
    Option,         // an answer's text
    OptionLetter,   // an answer's letter
    Banner,         // the headline on a result screen's ribbon
    Review,         // a question reviewed on a dark card, with its answer in colour
    ReviewAnswer,   // the answer line under a reviewed question
    GiftCount,      // the amount on a gift that just opened ("×60")
    Mark,           // a small white number on the background (a streak threshold)
};

}  // namespace Brindle::Tools
